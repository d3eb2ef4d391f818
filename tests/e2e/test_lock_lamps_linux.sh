#!/bin/bash
# The X11 lock lamps: synthetic key presses (Num Lock, Caps Lock) and the named
# Scroll Lock indicator change the lock states the X server reports.
. "$(dirname "$0")/lib.sh"

probe=$E2E_LINUX_BUILD/tests/lock_lamps_probe
# xset prints the lit indicators as a mask: 1 Caps Lock, 2 Num Lock, 4 Scroll Lock.
led_mask() { echo $((16#$(xset q | awk '/LED mask/ {print $NF}'))); }

start_xvfb || exit 1
check "all locks start off" [ "$(led_mask)" = 0 ]
"$probe" 0.5 0.6 1.0 1.0 >"$E2E_WORK/got.txt"
cat >"$E2E_WORK/want.txt" <<'WANT'
0.50 1 0 0
0.60 1 1 0
1.00 1 1 1
1.00 1 1 1
WANT
check "lock states follow the level" diff "$E2E_WORK/want.txt" "$E2E_WORK/got.txt"
check "the server shows all three lamps lit (mask $(led_mask))" [ "$(led_mask)" = 7 ]
# The states belong to the server: a new client finds them as left and turns them off.
"$probe" 0.0 >"$E2E_WORK/off.txt"
check "silence turns every lock off" grep -qx '0.00 0 0 0' "$E2E_WORK/off.txt"
check "the server shows no lamp lit (mask $(led_mask))" [ "$(led_mask)" = 0 ]

out=$(env -u DISPLAY "$probe" 1.0)
check "without an X server the lamps report unavailable" [ "$out" = unavailable ]
e2e_finish
