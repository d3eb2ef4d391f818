#!/bin/bash
# The Windows program under Wine: its window, closing it and the single instance.
. "$(dirname "$0")/lib.sh"

start_wine_program

# Borderless first: the X window is then exactly the client area.
run_program 90 wine Korvanta.exe /border=0
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
pass "window appears"
read -r x y w h < <(window_geometry "$wid")
check_all "borderless client area is 800 x 500 (got ${w} x ${h})" '[ "$w" = 800 ]' '[ "$h" = 500 ]'
check_all "window is centred (got $x, $y)" '[ "$x" = 240 ]' '[ "$y" = 262 ]'

first=$PROGRAM_PID
timeout 60 wine Korvanta.exe >"$E2E_WORK/second.out" 2>&1
check "second start exits 0" [ $? = 0 ]
sleep 1
check "no second window" [ "$(count_windows Korvanta)" = 1 ]
# The running copy takes no file here: a second start given one says so and
# exits 1 rather than drop it.
sox -n -r 44100 -b 16 -c 2 "$E2E_WORK/tone.wav" synth 1 sine 440 2>/dev/null
check "the sound file exists" [ -s "$E2E_WORK/tone.wav" ]
timeout 60 wine Korvanta.exe /input=Z:"$E2E_WORK/tone.wav" >"$E2E_WORK/file.out" 2>"$E2E_WORK/file.err"
code=$?
check "a second start with /input exits 1 (got $code)" [ "$code" = 1 ]
check "it says the running copy takes no file ($(tr -d '\r' <"$E2E_WORK/file.err" | head -c 300))" \
    grep -q "tone.wav: not played by the running Korvanta: the running copy takes no files on Windows" \
    "$E2E_WORK/file.err"
check "still one window" [ "$(count_windows Korvanta)" = 1 ]

close_window "$wid"
PROGRAM_PID=$first
wait_program 30
check "closing the window exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

# The framed window: without a window manager Wine's X window is the client area.
run_program 90 wine Korvanta.exe
wid=$(find_window Korvanta 60) || { fail "framed window appears"; e2e_finish; }
read -r x y w h < <(window_geometry "$wid")
check_all "framed client area is 800 x 500 (got ${w} x ${h})" '[ "$w" = 800 ]' '[ "$h" = 500 ]'
close_window "$wid"
wait_program 30
check "closing the framed window exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

e2e_finish
