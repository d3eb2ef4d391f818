#!/bin/bash
# Differential test of the profile functions. The Windows probe runs a fixed
# sequence of reads and writes with the system's functions under Wine; the log
# and files it leaves must equal tests/data/profile/wine, which the Linux unit
# test ProfileWineSequenceTest holds our own implementation to.
# --record rewrites the expected files from this run.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
probe=${PROFILE_PROBE:-$root/build/win32/tests/ProfileProbe.exe}
expected=$root/tests/data/profile/wine
if [ ! -f "$probe" ]; then
    echo "missing $probe: cmake --preset win32 && cmake --build build/win32" >&2
    exit 1
fi

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/out"

if ! timeout 300 wine "$probe" "Z:${work//\//\\}\\out" >"$work/wine.log" 2>&1; then
    echo "the probe failed under Wine; its output:" >&2
    cat "$work/wine.log" >&2
    exit 1
fi

if [ "${1:-}" = --record ]; then
    mkdir -p "$expected"
    rm -f "$expected"/*
    cp "$work/out"/* "$expected"/
    echo "recorded $(ls "$expected" | wc -l) files in $expected"
    exit 0
fi

status=0
for file in "$expected"/*; do
    name=$(basename "$file")
    if ! cmp -s "$file" "$work/out/$name"; then
        echo "FAIL: $name differs from the Windows functions' result" >&2
        diff <(od -c "$file") <(od -c "$work/out/$name" 2>/dev/null) | head -20 >&2 || true
        status=1
    fi
done
[ $status = 0 ] && echo "PASS: profile functions under Wine match tests/data/profile/wine"
exit $status
