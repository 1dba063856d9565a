#!/usr/bin/env bash
# Starts a module: ./run.sh (municipality module), ./run.sh estados [ARQUIVO.nubrel...] (state module).
# Installs what running needs, builds only the two programs into build-run/ and starts the
# program in the data folder ($NUBREL_DIR, default ~/Nubrel) through the package's launcher.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
module=${1:-municipios}
case "$module" in
    municipios | estados) ;;
    *)
        echo "Uso: ./run.sh [municipios | estados [ARQUIVO.nubrel...]]" >&2
        exit 2
        ;;
esac
# shellcheck source=scripts/packages.sh
source "$here/scripts/packages.sh"
install_missing "${run_packages[@]}"

build=$here/build-run
if [ ! -f "$build/build.ninja" ]; then
    launcher=()
    command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBREL_PROGRAMS_ONLY=ON "${launcher[@]}" > /dev/null
fi
# Nothing to do when nothing changed; CMake reconfigures itself when its files change.
cmake --build "$build" -j"$(nproc)" --target Nubrel2012Municipios Nubrel2012Estados
NUBREL_BIN="$build/bin" exec "$here/packaging/nubrel.sh" "$module" "${@:2}"
