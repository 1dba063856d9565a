#!/bin/bash
# Starts a Nubrel module in the user's data folder ($NUBREL_DIR, by default
# ~/Nubrel): the first time it writes the module's empty database there with
# the program's own --init (which never touches an existing file), then runs
# the program in that folder. Summary files named after "estados" are
# imported by the state module (or by the one already running there).
set -eu
usage() {
    echo "Uso: nubrel municipios | nubrel estados [ARQUIVO.nubrel...]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
module=$1
shift
case "$module" in
    municipios) program=Nubrel2012Municipios ;;
    estados) program=Nubrel2012Estados ;;
    *) usage ;;
esac
[ "$module" = estados ] || [ $# -eq 0 ] || usage
bindir=${NUBREL_BIN:-$(dirname "$(readlink -f "$0")")}

# The files are named from where the user is, before moving to the data folder.
files=()
for f in "$@"; do
    files+=("$(realpath -m -- "$f")")
done

workdir=${NUBREL_DIR:-$HOME/Nubrel}
mkdir -p -- "$workdir"
cd -- "$workdir"
# A state team on a server ($NUBREL_SERVIDOR) keeps no file here: its table is made once with --init --servidor.
if [ ! -e "$program.db" ] && { [ "$module" = municipios ] || [ -z "${NUBREL_SERVIDOR:-}" ]; }; then
    # On failure the program itself then reports the missing database.
    "$bindir/$program" --init > /dev/null || true
fi
if [ ${#files[@]} -gt 0 ]; then
    exec "$bindir/$program" --abrir "${files[@]}"
fi
exec "$bindir/$program"
