#!/usr/bin/env bash
# Adds every summary file the tests read to the fuzz corpus: runs the tests
# that write them (after a build) under both locales with NUBREL_CORPUS_OUT
# set, then copies the files not yet in tests/fuzz/corpus, named by content,
# up to the fuzzer's longest input.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$here/build"
NUBREL_CORPUS_OUT="$out" QT_QPA_PLATFORM=offscreen ctest -R 'tst_(summaryfile|stateimport|statecommandline)' \
  -j2 > /dev/null
added=0
for f in "$out"/*.nubrel; do
  [ -e "$f" ] || continue
  # Past the fuzzer's longest input (a file of 10 MB stands for "too large" well enough at 1 MiB).
  [ "$(stat -c %s "$f")" -le 1100000 ] || continue
  if ! cmp -s "$f" "$here/tests/fuzz/corpus/fixture-$(basename "$f")"; then
    cp "$f" "$here/tests/fuzz/corpus/fixture-$(basename "$f")"
    added=$((added + 1))
  fi
done
echo "$added fixtures added to tests/fuzz/corpus"
