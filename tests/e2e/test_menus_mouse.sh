#!/bin/bash
# The menus with the mouse: the middle button opens the main menu, the wheel
# moves the selection, the left button runs the entry, the right button goes
# back and then closes; with no menu open a left drag moves the window.
. "$(dirname "$0")/lib.sh"

REFERENCES=$E2E_REPO/tests/e2e/references/menus_mouse
MENU_AREA=250x270+550+115

wheel() { # wheel ID BUTTON: 5 turns towards the user, 4 away
    xdotool mousemove --window "$1" 300 200 click "$2"
    sleep 0.3
}

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
make_tone "$E2E_WORK/tone.wav" 440 60 0.3
play_tone sink_a "$E2E_WORK/tone.wav"

app=$E2E_WORK/app
install_program "$app"
run_program 120 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
sleep 5

click_at "$wid" 300 200 2
sleep 1
step_matches "$wid" middle_opens "$MENU_AREA"

wheel "$wid" 5
sleep 0.5
step_matches "$wid" wheel_down "$MENU_AREA" # "color presets"

# The left button runs the selected entry wherever the pointer is.
click_at "$wid" 100 100 1
sleep 1
step_matches "$wid" left_runs "$MENU_AREA"

click_at "$wid" 100 100 3
sleep 1
step_matches "$wid" right_goes_back "$MENU_AREA"
click_at "$wid" 100 100 3
sleep 1
step_matches "$wid" right_closes "$MENU_AREA"

# The wheel does nothing without a menu; the middle button reopens it as it was.
wheel "$wid" 4
click_at "$wid" 300 200 2
sleep 1
step_matches "$wid" middle_reopens "$MENU_AREA"
click_at "$wid" 100 100 3
sleep 1

read -r x0 y0 _ _ < <(window_geometry "$wid")
drag "$wid" 400 250 460 290
sleep 0.5
read -r x1 y1 _ _ < <(window_geometry "$wid")
check_all "a left drag with no menu open moves the window (from $x0,$y0 to $x1,$y1)" \
    '[ "$((x1 - x0))" = 60 ]' '[ "$((y1 - y0))" = 40 ]'

close_window "$wid"
wait_program 10
check "closing exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
