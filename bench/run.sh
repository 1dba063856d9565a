#!/usr/bin/env bash
# Times the state module's command line on the country's 5,570 municipalities
# against minimal programs doing the same work, and prints medians and ratios.
# Run after ./test.sh (or scripts/setup.sh) has built the project.
set -euo pipefail
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
mkdir "$work/files"
count=$("$bin/bench_generate_summaries" "$here/data/municipios.tsv" "$work/files")

# Seconds taken by a command run in $work/db, on a database prepared by $1.
timed() {
  local prepare=$1; shift
  rm -rf "$work/db"; mkdir "$work/db"
  (cd "$work/db" && "$bin/Nubrel2012Estados" --init >/dev/null && $prepare)
  local start end
  start=$(date +%s.%N)
  (cd "$work/db" && "$@" >/dev/null)
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
series() { for _ in $(seq "$runs"); do timed "$@"; done | median; }
nothing() { :; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
filled() { "$bin/Nubrel2012Estados" importar "$work/files" >/dev/null; }

import=$(series nothing "$bin/Nubrel2012Estados" importar "$work/files")
import_floor=$(series nothing "$bin/bench_import_floor" Nubrel2012Estados.db "$work/files")
export=$(series filled "$bin/Nubrel2012Estados" exportar out.xlsx)
export_floor=$(series filled "$bin/bench_workbook_floor" Nubrel2012Estados.db out.xlsx)
report=$(series filled "$bin/Nubrel2012Estados" relatorio out.pdf)

# The same import into a PostgreSQL server on this machine: the one named by
# NUBREL_BENCH_SERVIDOR (a database the run may drop and create tables in),
# or else a throw-away server started here as the tests start theirs.
if [ -z "${NUBREL_BENCH_SERVIDOR:-}" ]; then
  # shellcheck source=../scripts/test-server.sh
  source "$here/scripts/test-server.sh"
  trap 'stop_test_server; rm -rf "$work"' EXIT
  start_test_server > /dev/null
  NUBREL_BENCH_SERVIDOR=$NUBREL_TEST_SERVIDOR
fi
psql_bench() { PGOPTIONS='-c client_min_messages=warning' psql -XAtq -v ON_ERROR_STOP=1 -d "$NUBREL_BENCH_SERVIDOR" -c "$1" > /dev/null; }
# Seconds taken by a command on an empty table Kavel of the server.
timed_server() {
  psql_bench "DROP TABLE IF EXISTS kavel"
  mkdir -p "$work/db"
  (cd "$work/db" && "$bin/Nubrel2012Estados" --init --servidor "$NUBREL_BENCH_SERVIDOR" >/dev/null)
  local start end
  start=$(date +%s.%N)
  (cd "$work/db" && "$@" >/dev/null)
  end=$(date +%s.%N)
  psql_bench "SELECT 1 FROM kavel HAVING count(*) = $count" || { echo "importação incompleta no servidor" >&2; exit 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}
series_server() { for _ in $(seq "$runs"); do timed_server "$@"; done | median; }
server_import=$(series_server "$bin/Nubrel2012Estados" --servidor "$NUBREL_BENCH_SERVIDOR" importar "$work/files")
server_floor=$(series_server "$bin/bench_server_import_floor" "$NUBREL_BENCH_SERVIDOR" "$work/files")
psql_bench "DROP TABLE IF EXISTS kavel"

printf 'Arquivos: %s (medianas de %s execuções, %s, %s núcleos)\n' "$count" "$runs" "$(date -u +%F)" "$(nproc)"
printf 'importar   %.3f s   piso %.3f s   razão %.2f\n' "$import" "$import_floor" "$(ratio "$import" "$import_floor")"
printf 'importar no servidor   %.3f s   piso %.3f s   razão %.2f\n' "$server_import" "$server_floor" \
  "$(ratio "$server_import" "$server_floor")"
printf 'exportar   %.3f s   piso %.3f s   razão %.2f\n' "$export" "$export_floor" "$(ratio "$export" "$export_floor")"
printf 'relatorio  %.3f s\n' "$report"
