#!/usr/bin/env bash
# The user guide as built: its three pages, every picture they show present
# as a PNG taken of a real window, and each program's section in its page.
#   check_guide.sh GUIDE_FOLDER
set -euo pipefail
guide=$1
fail() {
    echo "FALHOU: $*" >&2
    exit 1
}
for page in index municipal estadual; do
    [ -s "$guide/$page.html" ] || fail "falta $page.html"
done
grep -q '<h1[^>]*>Guia do Módulo Municipal</h1>' "$guide/municipal.html" || fail "título do guia municipal"
grep -q '<h1[^>]*>Guia do Módulo Estadual</h1>' "$guide/estadual.html" || fail "título do guia estadual"
grep -q 'Importar dados' "$guide/estadual.html" || fail "o guia estadual não fala da importação"
pictures=$(cat "$guide"/*.html | grep -o '<img [^>]*src="[^"]*"' | sed 's/.*src="//; s/"$//' | sort -u)
[ "$(wc -l <<< "$pictures")" -ge 10 ] || fail "poucas figuras: $pictures"
for picture in $pictures; do
    description=$(file "$guide/$picture")
    # A window's picture: a PNG at least 300 pixels wide, not a blank image.
    [[ $description =~ PNG\ image\ data,\ ([0-9]+)\ x\ ([0-9]+) ]] || fail "$picture não é PNG"
    [ "${BASH_REMATCH[1]}" -ge 300 ] || fail "$picture estreita demais"
    [ "$(stat -c %s "$guide/$picture")" -gt 5000 ] || fail "$picture parece vazia"
done
echo "guia verificado: $(wc -l <<< "$pictures") figuras"
