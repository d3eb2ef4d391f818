#!/bin/bash
# The Windows lock lamps: simulated key presses change the lock states the
# system reports, lamp by lamp as the level rises and all off in silence.
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
start_wine
timeout 60 wine "$E2E_WIN32_BUILD/tests/LockLampsProbe.exe" 2>/dev/null | tr -d '\r' >"$E2E_WORK/got.txt"
cat >"$E2E_WORK/want.txt" <<'WANT'
start 0 0 0
0.50 1 0 0
0.60 1 1 0
1.00 1 1 1
1.00 1 1 1
0.00 0 0 0
WANT
check "lock states follow the level under Wine" diff "$E2E_WORK/want.txt" "$E2E_WORK/got.txt"
e2e_finish
