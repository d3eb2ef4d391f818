#!/bin/bash
# The Windows program's menus under Wine: Enter opens the main menu, drawn as
# on Linux, the arrow keys reach "close", and "yes" ends the program with 0.
. "$(dirname "$0")/lib.sh"

REFERENCES=$E2E_REPO/tests/e2e/references/menus

start_wine_program

run_program 120 wine Korvanta.exe
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
sleep 5 # the start-up messages fade after four seconds

send_keys "$wid" Return
sleep 1
shot=$E2E_WORK/main_menu.png
screenshot "$wid" "$shot"
keep_artifact "$shot"
convert "$shot" -crop 250x270+550+115 +repage "$E2E_WORK/main_menu.crop.png"
check "the main menu looks as on Linux" matches_reference "$E2E_WORK/main_menu.crop.png" "$REFERENCES/main_menu.png" 8 60

# "close" is five selectable steps down; its menu opens on "no", so Up is "yes".
send_keys "$wid" Down Down Down Down Down Return
sleep 1
send_keys "$wid" Up Return
wait_program 30
check "\"yes\" ends the program with exit code 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
