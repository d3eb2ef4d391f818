#!/bin/bash
# The Windows program under Wine: /version and /help on the console or, with
# nowhere to print, in a box; an unknown switch, Esc and Enter to quit, a
# second Esc backing out, and Alt+Enter in and out of full screen through the
# device reset.
. "$(dirname "$0")/lib.sh"

start_wine_program

# Started from a shell the program has inherited handles to write to.
timeout 60 wine Korvanta.exe /version >"$E2E_WORK/version.out" 2>"$E2E_WORK/version.err"
code=$?
check "/version exits 0 (got $code)" [ "$code" = 0 ]
check "/version prints the version (got '$(tr -d '\r' <"$E2E_WORK/version.out")')" \
    [ "$(tr -d '\r' <"$E2E_WORK/version.out")" = "Korvanta 2.7.0" ]
check "no box for /version when the text had somewhere to go" [ "$(count_windows Korvanta)" = 0 ]

# /help printed into a file returns at once, with no box.
timeout 60 wine Korvanta.exe /help >"$E2E_WORK/help.out" 2>"$E2E_WORK/help.err"
code=$?
check "/help into a file exits 0 (got $code)" [ "$code" = 0 ]
tr -d '\r' <"$E2E_WORK/help.out" >"$E2E_WORK/help.txt"
check "/help prints the usage" grep -q "^Usage: Korvanta.exe " "$E2E_WORK/help.txt"
check "the usage names the folder of the settings" grep -q '^  Config.ini and Presets.ini: Z:\\' "$E2E_WORK/help.txt"
check "no box for /help when the text had somewhere to go" [ "$(count_windows Korvanta)" = 0 ]

# With nowhere to print the usage comes in a box that fits the screen, with
# its OK button on it; Enter closes it.
timeout -k 5 60 wine Korvanta.exe /help >&- 2>&- &
PROGRAM_PID=$!
track "$PROGRAM_PID"
box=$(find_window Korvanta 30) || fail "/help with nowhere to print shows a box"
screenshot "$box" "$E2E_WORK/help-box.png"
keep_artifact "$E2E_WORK/help-box.png"
read -r bx by bw bh < <(window_geometry "$box")
check_all "the box lies within the 1280 x 1024 screen (got ${bw} x ${bh} at $bx, $by)" \
    '[ "$bx" -ge 0 ] && [ "$by" -ge 0 ]' '[ $((bx + bw)) -le 1280 ]' '[ $((by + bh)) -le 1024 ]'
check "the box is tall enough for most of the usage (got ${bw} x ${bh})" [ "$bh" -gt 600 ]
xdotool key --window "$box" Return
wait_program 30
check "/help exits 0 once the box is closed (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

# An unknown switch warns and the program starts.
run_program 90 wine Korvanta.exe /bogus=1
wid=$(find_window Korvanta 60) || { fail "the program starts with an unknown switch"; e2e_finish; }
pass "the program starts with an unknown switch"
check "the warning names the switch and the nearest one" \
    grep -q "^korvanta: unknown switch /bogus ignored; did you mean /log?" "$E2E_WORK/program.err"

send_keys "$wid" Escape Escape
sleep 2
check "Esc, Esc leaves the program running" kill -0 "$PROGRAM_PID"

read -r x0 y0 w0 h0 < <(window_geometry "$wid")
check "the window starts at 800 x 500 (got ${w0} x ${h0})" [ "$w0 $h0" = "800 500" ]
send_keys "$wid" alt+Return
sleep 3
wid=$(find_window Korvanta 10)
read -r x y w h < <(window_geometry "$wid")
check "Alt+Enter covers the 1280 x 1024 screen (got $x, $y, ${w} x ${h})" [ "$x $y $w $h" = "0 0 1280 1024" ]
screenshot "$wid" "$E2E_WORK/full.png"
keep_artifact "$E2E_WORK/full.png"
check "the full-screen frame reaches the bottom-right corner (got $(pixel "$E2E_WORK/full.png" 1270 1000))" \
    color_near "$E2E_WORK/full.png" 1270 1000 22 0 23 3
send_keys "$wid" alt+Return
sleep 3
wid=$(find_window Korvanta 10)
read -r x y w h < <(window_geometry "$wid")
check "Alt+Enter again restores 800 x 500 at $x0, $y0 (got $x, $y, ${w} x ${h})" [ "$x $y $w $h" = "$x0 $y0 800 500" ]
check "the program is still running after the two resets" kill -0 "$PROGRAM_PID"

send_keys "$wid" Escape Return
wait_program 30
check "Esc, Enter quits with exit code 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

e2e_finish
