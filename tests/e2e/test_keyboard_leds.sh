#!/bin/bash
# The keyboard lamps follow a loud signal once "keyboard LED" is switched on
# in the options menu, and losing the focus turns them all off. The lock
# states are read back from the X server.
. "$(dirname "$0")/lib.sh"

# xset prints the lit indicators as a mask: 1 Caps Lock, 2 Num Lock, 4 Scroll Lock.
led_mask() { xset q | awk '/LED mask/ {print $NF}'; }
mask_is() { [ "$((16#$(led_mask)))" = "$1" ]; }

REFERENCES=$E2E_REPO/tests/e2e/references/keyboard_leds

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
check "all locks start off" mask_is 0

make_tone "$E2E_WORK/loud.wav" 440 60 0.95
play_tone sink_a "$E2E_WORK/loud.wav"

app=$E2E_WORK/app
install_program "$app"
run_program 120 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
sleep 2
xdotool windowfocus --sync "$wid"
check "locks stay off while the indicator is off" mask_is 0

# Main menu, "options", then seven steps down to "keyboard LED".
send_keys "$wid" Return Down Down Return Down Down Down Down Down Down Down Return
wait_until 5 mask_is 7
check "a loud signal lights Num Lock, Caps Lock and Scroll Lock (mask $(led_mask))" mask_is 7

# Another window takes the focus: the indicator switches itself off.
xmessage -geometry +0+0 "focus" &
track $!
other=$(find_window xmessage 10)
xdotool windowfocus --sync "$other"
wait_until 5 mask_is 0
check "focus loss turns every lock off (mask $(led_mask))" mask_is 0
# The "off" message types in over the "on" one, and the entry says "off".
sleep 1 # typed, and the typing cursor has stopped blinking
shot=$E2E_WORK/focus_lost.png
screenshot "$wid" "$shot"
keep_artifact "$shot"
crop_matches "$shot" led_messages 140x30+0+467 30
# The entry is line 11 of the options menu's 21 (13 px each) centred on y = 250.
crop_matches "$shot" led_entry 250x15+550+242 30
sleep 1
check "the locks stay off after the focus came back" bash -c "xdotool windowfocus --sync $wid; sleep 1; [ \"\$((16#\$(xset q | awk '/LED mask/ {print \$NF}')))\" = 0 ]"

close_window "$wid"
wait_program 10
check "closing exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
