#!/bin/bash
# The Windows lock lamps: simulated key presses change the lock states the
# system reports, lamp by lamp as the level rises and all off in silence; and
# the running program, its "keyboard LED" switched on in the options menu,
# lights all three on a loud signal and puts them out when it stops.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
start_wine
# Wine's output goes to files: its helpers inherit a pipe and keep it open.
timeout 60 wine "$E2E_WIN32_BUILD/tests/LockLampsProbe.exe" >"$E2E_WORK/probe.txt" 2>/dev/null
tr -d '\r' <"$E2E_WORK/probe.txt" >"$E2E_WORK/got.txt"
cat >"$E2E_WORK/want.txt" <<'WANT'
start 0 0 0
0.50 1 0 0
0.60 1 1 0
1.00 1 1 1
1.00 1 1 1
0.00 0 0 0
WANT
check "lock states follow the level under Wine" diff "$E2E_WORK/want.txt" "$E2E_WORK/got.txt"

# lamps: the running program's lock states, as its window thread sees them.
lamps() {
    timeout 30 wine "$E2E_WIN32_BUILD/tests/LockLampsProbe.exe" read >"$E2E_WORK/read.txt" 2>/dev/null
    tr -d '\r' <"$E2E_WORK/read.txt"
}

make_tone "$E2E_WORK/loud.wav" 440 60 0.95
play_tone sink_a "$E2E_WORK/loud.wav"
tone=$LAST_PLAYER
app=$E2E_WORK/app
install_program "$app" win32
cd "$app" || exit 1
run_program 120 wine Korvanta.exe
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
xdotool windowfocus --sync "$wid"
sleep 2
check "the lamps are off while the indicator is off (got $(lamps))" [ "$(lamps)" = "read 0 0 0" ]
# Main menu, "options", then seven steps down to "keyboard LED".
send_keys "$wid" Return Down Down Return Down Down Down Down Down Down Down Return
wait_until 10 sh -c '[ "$(timeout 30 wine "$0" read 2>/dev/null >"$1"; tr -d "\r" <"$1")" = "read 1 1 1" ]' \
    "$E2E_WIN32_BUILD/tests/LockLampsProbe.exe" "$E2E_WORK/wait.txt"
check "a loud signal lights Num Lock, Caps Lock and Scroll Lock in the program (got $(lamps))" \
    [ "$(lamps)" = "read 1 1 1" ]
stop_tone "$tone"
wait_until 10 sh -c '[ "$(timeout 30 wine "$0" read 2>/dev/null >"$1"; tr -d "\r" <"$1")" = "read 0 0 0" ]' \
    "$E2E_WIN32_BUILD/tests/LockLampsProbe.exe" "$E2E_WORK/wait.txt"
check "silence puts every lamp out (got $(lamps))" [ "$(lamps)" = "read 0 0 0" ]
close_window "$wid"
wait_program 30
check "the program exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
