#!/bin/bash
# A start-up failure under Wine (no sound server: DirectSound capture cannot
# start) shows the "Error" box with its summary, a blank line and the detail,
# and the program exits with -1. Wine's msgbox trace gives the box's text.
. "$(dirname "$0")/lib.sh"

start_wine_program --no-sound
unset PULSE_SERVER
export PULSE_RUNTIME_PATH=$E2E_WORK/no-pulse

WINEDEBUG=+msgbox run_program 90 wine Korvanta.exe
box=$(find_window Error 60) || { fail "the Error box appears"; e2e_finish; }
pass "the Error box appears"
screenshot "$box" "$E2E_WORK/error.png"
keep_artifact "$E2E_WORK/error.png"
xdotool mousemove --window "$box" 10 10 2>/dev/null
xdotool key --window "$box" Return 2>/dev/null
wait_program 30
check "the program exits with -1 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 255 ]
text=$(grep -a -o 'MSGBOX_OnInit .*' "$E2E_WORK/program.err")
check "the box text is the summary, a blank line and the cause (got $text)" \
    [ "$text" = 'MSGBOX_OnInit L"Failed to initialize audio system.\n\nFailed to create direct sound capture."' ]
e2e_finish
