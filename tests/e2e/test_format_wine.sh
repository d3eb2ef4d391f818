#!/bin/bash
# The wide formatter gives the same text in the Windows build as on Linux.
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
start_wine
timeout 60 wine "$E2E_WIN32_BUILD/tests/FormatProbe.exe" >"$E2E_WORK/out.txt" 2>/dev/null
tr -d '\r' <"$E2E_WORK/out.txt" >"$E2E_WORK/got.txt"
cat >"$E2E_WORK/want.txt" <<'WANT'
42|3.141590|name
[   42]
[42   ]
[00042]
42 003.14
42 3.14159
42 3.1
42 3.141590e+00
42 3.141590 [  name]
100%
42 3.141590 name 
31 1
WANT
check "formatter output under Wine matches Linux" diff "$E2E_WORK/want.txt" "$E2E_WORK/got.txt"
e2e_finish
