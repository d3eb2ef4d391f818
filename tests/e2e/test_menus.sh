#!/bin/bash
# The on-screen menus, the key bindings and the overlay screens of the Linux
# program, driven with real key presses: opening the main menu, reaching the
# options, writing Config.ini, changing the view, the help screen, going back
# and quitting through the close confirmation. Each step's picture is compared
# with a reference crop; E2E_UPDATE_REFERENCES=1 writes the crops instead.
. "$(dirname "$0")/lib.sh"

REFERENCES=$E2E_REPO/tests/e2e/references/menus

MENU_AREA=250x270+550+115   # the right-aligned menu column, vertically centred
OPTIONS_AREA=250x290+550+105 # the same for the options menu, the tallest
STATUS_CENTRE=300x16+250+3  # the visualization name in the status line
HELP_AREA=345x150+225+175   # the help block in the middle, left of the menu

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
# A steady tone keeps the "no signal" warning away from the status line.
make_tone "$E2E_WORK/tone.wav" 440 30 0.3
play_tone sink_a "$E2E_WORK/tone.wav"

app=$E2E_WORK/app
install_program "$app"
run_program 120 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
sleep 5 # the start-up messages fade after four seconds

send_keys "$wid" Return
sleep 1
step_matches "$wid" main_menu "$MENU_AREA"

# "visualizations", "color presets", then past the separator to "options".
send_keys "$wid" Down Down Return
sleep 1
step_matches "$wid" options_menu "$OPTIONS_AREA"

# Twelve steps down from "draw peaks" is "write config".
send_keys "$wid" Down Down Down Down Down Down Down Down Down Down Down Down Return
# Each key is written on its own: wait for the last one.
wait_until 5 grep -q "^Auto Gain=" "$app/Config.ini"
check "write config creates Config.ini" test -f "$app/Config.ini"
tr -d '\r' <"$app/Config.ini" >"$E2E_WORK/config.txt" # the profile format ends lines with CR LF
keep_artifact "$E2E_WORK/config.txt"
keys=$(grep -o '^[^=]*' "$E2E_WORK/config.txt" | tr '\n' ',')
check "Config.ini has the keys in order (got $keys)" \
    [ "$keys" = "[Main],Preset,Visualization,Peaks,Fps,Output,Timer,Name,Eq Falloff,Peak Falloff,Peak Delay,Auto Gain," ]
check "Config.ini names the first view" grep -qx 'Visualization=Power Spectrum' "$E2E_WORK/config.txt"

# Behind the help text the first view is empty: the tone's bars are at the left edge.
send_keys "$wid" F1
sleep 7 # the help text types in at 100 characters per second
step_matches "$wid" help_screen "$HELP_AREA"
send_keys "$wid" F1
sleep 6 # and erases itself at the same speed

send_keys "$wid" Next
sleep 2
step_matches "$wid" status_next_view "$STATUS_CENTRE"

# Backspace goes from the options back to the main menu, then closes it.
send_keys "$wid" BackSpace
sleep 1
step_matches "$wid" back_to_main "$MENU_AREA"
send_keys "$wid" BackSpace
sleep 1
step_matches "$wid" menu_closed "$MENU_AREA"

# The main menu reopens on "options"; three steps down is "close". The close
# menu opens on "no", so one step up is "yes".
send_keys "$wid" Return Down Down Down Return
sleep 1
step_matches "$wid" close_menu "$MENU_AREA"
send_keys "$wid" Up Return
wait_program 10
check "\"yes\" ends the program with exit code 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

e2e_finish
