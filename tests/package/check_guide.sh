#!/usr/bin/env bash
# The user guide as built: its three pages, every picture they show present
# as a PNG taken of a real window, each program's section in its page with
# the pictures of its windows, and no picture taken that no page shows.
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
# Each window's section, under its heading, shows the picture of that window.
shows() {
    local page=$1 heading=$2 picture=$3
    awk -v heading=">$heading<" -v src="src=\"imagens/$picture.png\"" '
        /<h[12][ >]/ { inside = index($0, heading) > 0; if (inside) seen = 1 }
        inside && index($0, src) { found = 1 }
        END { exit !(seen && found) }' "$guide/$page.html" || fail "$page.html: \"$heading\" sem a figura $picture.png"
}
shows estadual "Pendências: quem já enviou o arquivo" estadual-pendencias
shows estadual "Validação: o que parece errado" estadual-validacao
shows estadual "Mapa de risco" estadual-mapa
shows estadual "Evolução de ciclo a ciclo" estadual-evolucao
shows estadual "Classificação e consultas" estadual-classificacao
shows municipal "Dados estatísticos" municipal-estatistica
shows municipal "Gráficos" municipal-graficos
shows municipal "Gráficos" municipal-graficos-alto-risco
for file in "$guide"/imagens/*.png; do
    grep -qx "imagens/$(basename "$file")" <<< "$pictures" || fail "$(basename "$file") não aparece em nenhuma página"
done
echo "guia verificado: $(wc -l <<< "$pictures") figuras"
