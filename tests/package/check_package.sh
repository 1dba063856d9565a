#!/usr/bin/env bash
# Builds the Debian package with CPack from the build folder and checks it:
# its files and control fields, lintian, the desktop entries, the metainfo
# and the file type; then unpacks it into a scratch root and runs the state
# module's command line and the launcher from there.
#   check_package.sh BUILD_FOLDER
set -euo pipefail
build=$1
scratch=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FALHOU: $*" >&2
    exit 1
}
export LC_ALL=C.UTF-8 # the summary file below is written with a decimal point

# --- the package --------------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/nubrel_*_amd64.deb)
[[ $(basename "$deb") =~ ^nubrel_[0-9]+\.[0-9]+\.[0-9]+_amd64\.deb$ ]] || fail "nome do pacote: $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/Nubrel2012Municipios ./usr/bin/Nubrel2012Estados ./usr/bin/nubrel \
    ./usr/share/applications/org.nubrel.Municipios.desktop ./usr/share/applications/org.nubrel.Estados.desktop \
    ./usr/share/mime/packages/nubrel.xml \
    ./usr/share/metainfo/org.nubrel.Municipios.metainfo.xml ./usr/share/metainfo/org.nubrel.Estados.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.nubrel.Municipios.svg \
    ./usr/share/icons/hicolor/scalable/apps/org.nubrel.Estados.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.nubrel.Municipios.png \
    ./usr/share/icons/hicolor/256x256/apps/org.nubrel.Estados.png \
    ./usr/share/man/man1/Nubrel2012Estados.1.gz ./usr/share/man/man1/Nubrel2012Municipios.1.gz \
    ./usr/share/man/man1/nubrel.1.gz \
    ./usr/share/doc/nubrel/copyright ./usr/share/doc/nubrel/changelog.gz \
    ./usr/share/doc/nubrel/guia/index.html ./usr/share/doc/nubrel/guia/estadual.html \
    ./usr/share/doc/nubrel/guia/municipal.html ./usr/share/doc/nubrel/guia/imagens/estadual-tabela.png; do
    grep -qx -- "$path" <<< "$contents" || fail "falta $path no pacote"
done
if grep -E '/(tst_|bench_)|summaryfile_|nubrel_icons|nubrel_guide_pictures|\.a$|/include/' <<< "$contents"; then
    fail "o pacote leva arquivos de teste, de medição ou de construção"
fi

info=$(dpkg-deb -I "$deb")
field() { sed -n "s/^ $1: //p" <<< "$info"; }
[ "$(field Package)" = nubrel ] || fail "Package"
[ "$(field Architecture)" = amd64 ] || fail "Architecture"
depends=$(field Depends)
for dep in libqt6core6 libqt6widgets6 libqt6sql6 libqt6charts6 libqt6printsupport6 \
    libxlsxwriter libqt6sql6-sqlite qt6-translations-l10n; do
    grep -q "\\b$dep" <<< "$depends" || fail "Depends sem $dep: $depends"
done
grep -q 'libqt6sql6-psql' <<< "$(field Recommends)" || fail "Recommends sem libqt6sql6-psql"

lintian --fail-on error --no-tag-display-limit "$deb" > "$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian"; }
if grep -q '^E:' "$scratch/lintian.log"; then cat "$scratch/lintian.log"; fail "lintian"; fi

# --- unpacked into a scratch root ---------------------------------------------
root=$scratch/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml || fail "appstreamcli validate"
grep -q '^MimeType=application/x-nubrel;$' "$root/usr/share/applications/org.nubrel.Estados.desktop" ||
    fail "o módulo estadual não abre application/x-nubrel"
# The file type as the desktop's MIME database sees it.
mkdir -p "$scratch/mime/packages"
cp "$root/usr/share/mime/packages/nubrel.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime"
grep -q '^50:application/x-nubrel:\*\.nubrel$' "$scratch/mime/globs2" || fail "glob *.nubrel"
grep -q 'Resumo do levantamento – Nubrel' "$scratch/mime/application/x-nubrel.xml" || fail "comentário do tipo"
for size in 16 48 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.nubrel.Estados.png" |
        grep -q "PNG image data, $size x $size" || fail "ícone de $size"
done
python3 -c 'import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])' \
    "$root/usr/share/icons/hicolor/scalable/apps/org.nubrel.Municipios.svg" || fail "SVG"

estados=$root/usr/bin/Nubrel2012Estados
"$estados" --help > "$scratch/help.txt" || fail "--help"
grep -q 'importar' "$scratch/help.txt" || fail "--help não lista importar"

work=$scratch/trabalho
mkdir -p "$work"
(cd "$work" && "$estados" --init > /dev/null) || fail "--init"
# A summary file as a municipality writes it: counts, then one cell per line, CR LF.
lines=(Recife PE 2.3 2.9 1 50 1 50 0 0 2 16.7 1 8.3 3 25 0 0 4 33.3 1 8.3 1 8.3 Jan/2026 2611606 0.5 0.5 "" "")
{
    printf '1\r\n30\r\n'
    printf '%s\r\n' "${lines[@]}"
} > "$scratch/Recife-PE.nubrel"
(cd "$work" && "$estados" importar "$scratch/Recife-PE.nubrel") > "$scratch/importar.txt" ||
    { cat "$scratch/importar.txt"; fail "importar"; }
grep -q '^1 importados, 0 recusados$' "$scratch/importar.txt" || { cat "$scratch/importar.txt"; fail "importar"; }
[ "$(sqlite3 "$work/Nubrel2012Estados.db" 'select Municipio, IIP, CodMun from Kavel')" = 'Recife|2.3|2611606' ] ||
    fail "registro importado"

# The launcher, as the menu starts it: prepares ~/Nubrel once, then opens the
# file given (named relative to where it was started) in the state module.
rows() { sqlite3 "$scratch/home/Nubrel/Nubrel2012Estados.db" 'select count(*) from Kavel' 2> /dev/null || echo 0; }
HOME=$scratch/home env -C "$scratch" "$root/usr/bin/nubrel" estados Recife-PE.nubrel > /dev/null 2>&1 &
pids+=($!) # the launcher and then the program it becomes
for _ in $(seq 60); do
    [ "$(rows)" = 1 ] && break
    sleep 0.5
done
[ "$(rows)" = 1 ] || fail "o lançador não preparou a pasta nem importou o arquivo"
kill "${pids[-1]}" 2> /dev/null || true
wait "${pids[-1]}" 2> /dev/null || true
# The terminated program leaves its socket, named after its folder.
hash=$(printf '%s' "$(realpath "$scratch/home/Nubrel")" | sha1sum | cut -c1-24)
rm -f "/tmp/nubrel-estados-$(id -u)-$hash"
echo "pacote $(basename "$deb") verificado"
