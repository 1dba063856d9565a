#!/usr/bin/env bash
# Ten years of four cycles for the whole country (222,800 rows) in the state
# database, made here: the window's first rows and memory, and the command
# line's listing, classification, UF and period filter (the statement the
# window's lists make, its values written in) and missing municipalities,
# each against the sqlite3 shell running the same statement (the floor).
# Run after ./test.sh (or scripts/setup.sh).
set -euo pipefail
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
cd "$work"
"$bin/Nubrel2012Estados" --init > /dev/null
# 5,570 municipalities, 40 periods; values spread over every class.
sqlite3 Nubrel2012Estados.db <<'SQL'
WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < 5569),
               p(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM p WHERE j < 39)
INSERT INTO Kavel SELECT 'Município ' || i, substr('ACALAMAPBACEDFESGOMAMGMSMTPAPBPEPIPRRJRNRORRRSSCSESPTO', 1 + 2 * (i % 27), 2),
  ((i * 7 + j * 13) % 80) / 10.0, ((i * 11 + j * 3) % 120) / 10.0,
  i % 5, 20.0, i % 3, 30.0, i % 2, 50.0,
  i % 9, 10.5, i % 4, 2.6, i % 7, 18.4, i % 3, 7.9, i % 11, 23.7, i % 2, 5.3, i % 13, 31.6,
  CASE j % 4 WHEN 0 THEN 'Jan' WHEN 1 THEN 'Mar' WHEN 2 THEN 'Jul' ELSE 'Out' END || '/' || (2012 + j / 4),
  1100000 + i, ((i + j) % 30) / 10.0, ((i + 2 * j) % 40) / 10.0
FROM m, p;
SQL
rows=$(sqlite3 Nubrel2012Estados.db 'select count(*) from Kavel')

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2> stderr.txt
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# A command's runs alternating with its floor's (the shell on statement $2),
# $1 of each; prints both medians.
alternate() {
  local count=$1 statement=$2
  shift 2
  for _ in $(seq "$count"); do
    printf '%s %s\n' "$(seconds "$@")" "$(seconds sqlite3 -csv -header Nubrel2012Estados.db "$statement")"
  done > pairs.txt
  printf '%s %s\n' "$(cut -d' ' -f1 pairs.txt | median)" "$(cut -d' ' -f2 pairs.txt | median)"
}
# Commands of a few tens of milliseconds get more runs for a steady median.
quick=$((runs * 4))
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }

all="Select * from Kavel"
high="Select * from Kavel Where IIP>=4"
narrowed="Select * from Kavel Where UF in ('MG') and Periodo in ('Jan/2012')"
# What pendentes reads: the rows of one period, then matched to the state's municipalities.
reported="SELECT Municipio, UF, CodMun, IIP FROM Kavel WHERE Periodo = 'Jan/2012' ORDER BY rowid"
read -r listar floor_all <<< "$(alternate "$runs" "$all" "$bin/Nubrel2012Estados" listar)"
read -r classe floor_high <<< "$(alternate "$runs" "$high" "$bin/Nubrel2012Estados" listar --classe 'IIP>=4')"
read -r filtro floor_narrowed <<< "$(alternate "$quick" "$narrowed" "$bin/Nubrel2012Estados" listar --sql "$narrowed")"
read -r pendentes floor_reported <<< "$(alternate "$quick" "$reported" "$bin/Nubrel2012Estados" pendentes --uf MG --periodo Jan/2012)"
window=$(for _ in $(seq "$runs"); do "$bin/bench_window_first_rows"; done | sort -g | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }')
read -r first scroll memory shown <<< "$window"

printf 'Registros: %s (medianas de %s execuções, %s dos comandos curtos, %s, %s núcleos)\n' "$rows" "$runs" "$quick" "$(date -u +%F)" "$(nproc)"
printf 'janela: primeiras linhas %.3f s (piso %.3f s, razão %.2f), até a última linha %.3f s, memória %.1f MB, %s linhas na grade\n' \
  "$first" "$floor_all" "$(ratio "$first" "$floor_all")" "$scroll" "$memory" "$shown"
printf 'listar                   %.3f s   piso %.3f s   razão %.2f\n' "$listar" "$floor_all" "$(ratio "$listar" "$floor_all")"
printf 'listar --classe IIP>=4   %.3f s   piso %.3f s   razão %.2f\n' "$classe" "$floor_high" "$(ratio "$classe" "$floor_high")"
printf 'listar MG Jan/2012       %.3f s   piso %.3f s   razão %.2f\n' "$filtro" "$floor_narrowed" "$(ratio "$filtro" "$floor_narrowed")"
printf 'pendentes MG Jan/2012    %.3f s   piso %.3f s   razão %.2f\n' "$pendentes" "$floor_reported" "$(ratio "$pendentes" "$floor_reported")"
