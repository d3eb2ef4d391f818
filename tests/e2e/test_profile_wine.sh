#!/bin/bash
# Differential test of the profile functions. The Windows probe runs a fixed
# sequence of reads and writes with the system's functions under Wine; the log
# and files it leaves must equal tests/data/profile/wine, which the unit test
# ProfileWineSequence holds our own implementation to.
# With --record the expected files are rewritten from this run instead.
. "$(dirname "$0")/lib.sh"

probe=$E2E_WIN32_BUILD/tests/ProfileProbe.exe
expected=$E2E_REPO/tests/data/profile/wine
if [ ! -f "$probe" ]; then
    fail "missing $probe (cmake --preset win32 && cmake --build build/win32)"
    e2e_finish
fi

start_wine
mkdir -p "$E2E_WORK/out"
if ! timeout 120 wine "$probe" "Z:${E2E_WORK//\//\\}\\out" >"$E2E_WORK/probe.log" 2>&1; then
    fail "the probe did not finish under Wine: $(tail -5 "$E2E_WORK/probe.log")"
    e2e_finish
fi

if [ "${1:-}" = --record ]; then
    rm -f "$expected"/*
    mkdir -p "$expected"
    cp "$E2E_WORK/out"/* "$expected"/
    log "recorded $(ls "$expected" | wc -l) files in $expected"
    e2e_finish
fi

check "the probe left the expected set of files" \
    diff <(ls "$expected") <(ls "$E2E_WORK/out")
for file in "$expected"/*; do
    name=$(basename "$file")
    check "$name equals the Windows functions' result" cmp "$file" "$E2E_WORK/out/$name"
done
e2e_finish
