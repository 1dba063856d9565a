# The start shared by the benchmark scripts, sourced after `set -euo pipefail`:
# the built programs, the number of runs, a fixed locale, no display, and a
# scratch folder removed on exit.
# shellcheck shell=bash
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin="$here/build/bin"
runs=${RUNS:-5}
export LC_ALL=${LC_ALL:-C.UTF-8}
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
