#!/bin/bash
# The Windows recording-source selection against a mixer with recording
# multiplexers, run under Wine (whose own mixer has none).
. "$(dirname "$0")/lib.sh"

program=$E2E_WIN32_BUILD/tests/MixerSourcesTest.exe
[ -f "$program" ] || { fail "MixerSourcesTest.exe is built"; e2e_finish; }
start_wine
timeout 60 wine "$program" >"$E2E_WORK/out.txt" 2>/dev/null
code=$?
tr -d '\r' <"$E2E_WORK/out.txt" | while read -r line; do log "$line"; done
check "every mixer check passes (exit $code)" [ "$code" = 0 ]
check "the checks ran to the end" grep -q "all mixer checks passed" "$E2E_WORK/out.txt"
e2e_finish
