#!/bin/bash
# The program's graphics through Direct3D 9 under Wine survive a device reset:
# every default-pool resource is released first (or Direct3D refuses the
# reset), everything comes back, and both render targets hold the background.
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
start_wine
timeout 90 wine "$E2E_WIN32_BUILD/tests/GraphicsResetD3D9.exe" >"$E2E_WORK/wine.out" 2>"$E2E_WORK/wine.err"
status=$?
grep -v '^[0-9a-f]*:\(fixme\|err\|warn\)' "$E2E_WORK/wine.err" | tr -d '\r' >&2
check "the device was reset with every resource restored (exit $status)" \
    test "$status" = 0 -a "$(tr -d '\r' <"$E2E_WORK/wine.out")" = "reset ok"
e2e_finish
