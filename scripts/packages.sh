# The Debian packages Nubrel needs, sourced by run.sh and scripts/setup.sh.
# shellcheck shell=bash

# To build and run the two programs.
run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libpq-dev qt6-charts-dev
              qt6-translations-l10n libxlsxwriter-dev fonts-liberation)
# Beyond those, to build and run every test, the benchmarks, the fuzz target
# (clang), the user guide (qt6-svg-dev for the icons, python3-markdown) and
# the Debian package and its checks, and a PostgreSQL server the tests start
# on their own.
test_packages=(poppler-utils unzip sqlite3 libsqlite3-dev postgresql clang-format clang
               qt6-svg-dev python3-markdown dpkg-dev file lintian desktop-file-utils appstream)

# Installs those of the given packages that are missing: as root, or through
# sudo; without either, prints the command to run as root and fails.
install_missing() {
    local missing=() p
    local installed
    # dpkg-query fails when any package is unknown to it; the list of those installed is still right.
    installed=$({ dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "$@" 2> /dev/null || true; } | awk '$1 == "ii" {print $2}')
    for p in "$@"; do
        grep -qx -- "$p" <<< "$installed" || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    local sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo > /dev/null; then
            echo "Faltam pacotes. Instale-os como administrador (root) e repita:" >&2
            echo "apt-get install -y ${missing[*]}" >&2
            return 1
        fi
        sudo_cmd=(sudo)
    fi
    echo "Instalando pacotes: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
}
