#!/bin/sh
# run-fuzzers.sh BUILD_DIR SECONDS: runs every fuzz_* target for a bounded
# time from its committed seed corpus (tests/fuzz/corpus/NAME, if any).
set -e
build=$1
seconds=$2
found=0
# Leaks the libraries make on their own are known and listed there.
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/fuzz/library-leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    found=1
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    seeds="tests/fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    echo "fuzzing $name for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 "$corpus" >"$corpus.log" 2>&1 || {
        tail -40 "$corpus.log"
        echo "$name found a failure"
        exit 1
    }
    rm -rf "$corpus" "$corpus.log"
done
[ "$found" = 1 ] || echo "no fuzz targets built"
