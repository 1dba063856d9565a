#!/usr/bin/env bash
# Fuzzes the import of one summary file for N runs (default 1,000,000), or for
# S seconds with `run.sh -t S`, with AddressSanitizer and UndefinedBehaviorSanitizer
# under a 512 MB memory limit, at the lowest priority. Builds with clang into
# build-fuzz/, every library the import uses instrumented; new inputs go to
# build-fuzz/corpus, the seeds stay as they are.
set -euo pipefail
limit=(-runs="${1:-1000000}")
if [ "${1:-}" = "-t" ]; then
  limit=(-max_total_time="$2")
fi
here=$(cd "$(dirname "$0")/../.." && pwd)
build="$here/build-fuzz"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUBREL_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" > /dev/null
nice -n 19 cmake --build "$build" -j2 --target import_fuzzer
mkdir -p "$build/corpus"
cd "$build"
# AddressSanitizer keeps freed memory in quarantine, 256 MB of it by default: a smaller
# quarantine, memory handed back to the system and shorter allocation stacks keep the
# whole process within the memory limit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:allocator_release_to_os_interval_ms=500:malloc_context_size=8}
# Inputs up to a little over the largest file the import reads, so that the
# size limit itself is fuzzed.
time nice -n 19 "$build/bin/import_fuzzer" "${limit[@]}" -max_len=1100000 -rss_limit_mb=512 \
    -print_final_stats=1 "$build/corpus" "$here/tests/fuzz/corpus"
