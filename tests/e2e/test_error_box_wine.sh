#!/bin/bash
# A start-up failure under Wine (no sound server: DirectSound capture cannot
# start) shows the "Error" box with its summary, a blank line and the detail,
# and the program exits with -1. Wine's msgbox trace gives the box's text; its
# COM and Direct3D traces show the device released before COM is shut down.
. "$(dirname "$0")/lib.sh"

start_wine_program --no-sound
unset PULSE_SERVER
export PULSE_RUNTIME_PATH=$E2E_WORK/no-pulse

# Calls into COM's end are traced, and nothing else crossing DLLs; the
# program's own call returns into its image (based at 0x400000).
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'combase.CoUninitialize' /f >/dev/null 2>&1
WINEDEBUG=+msgbox,+d3d9,+relay run_program 90 wine Korvanta.exe
box=$(find_window Error 60) || { fail "the Error box appears"; # The line numbers of the device's last release and of the program's end of COM.
released=$(grep -a -n 'd3d9_device_Release .*refcount to 0' "$E2E_WORK/program.err" | tail -n 1 | cut -d: -f1)
uninitialized=$(grep -a -n 'Call combase.CoUninitialize() ret=004' "$E2E_WORK/program.err" | tail -n 1 | cut -d: -f1)
check_all "the Direct3D device is released (line ${released:-none}) before COM ends (line ${uninitialized:-none})" \
    '[ -n "$released" ]' '[ -n "$uninitialized" ]' '[ "$released" -lt "$uninitialized" ]'
e2e_finish; }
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
# The line numbers of the device's last release and of the program's end of COM.
released=$(grep -a -n 'd3d9_device_Release .*refcount to 0' "$E2E_WORK/program.err" | tail -n 1 | cut -d: -f1)
uninitialized=$(grep -a -n 'Call combase.CoUninitialize() ret=004' "$E2E_WORK/program.err" | tail -n 1 | cut -d: -f1)
check_all "the Direct3D device is released (line ${released:-none}) before COM ends (line ${uninitialized:-none})" \
    '[ -n "$released" ]' '[ -n "$uninitialized" ]' '[ "$released" -lt "$uninitialized" ]'
e2e_finish
