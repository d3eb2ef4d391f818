#!/bin/bash
# The Linux program's window, single instance, pausing, closing and the
# start-up failure box.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

run_program 60 "$app/korvanta"
first=$PROGRAM_PID
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
pass "window appears"

read -r x y w h < <(window_geometry "$wid")
check_all "client area is 800 x 500 (got ${w} x ${h})" '[ "$w" = 800 ]' '[ "$h" = 500 ]'
check_all "window is centred by its client size (got $x, $y)" '[ "$x" = 240 ]' '[ "$y" = 262 ]'
check "the window carries the program's 48 x 48 icon" sh -c "xprop -id $wid _NET_WM_ICON | grep -q 'Icon (48 x 48)'"

# A second start asks the first to come forward and exits 0 without a window.
xdotool windowunmap --sync "$wid"
sleep 0.5 # let the program take the unmap before the request comes
timeout 20 "$app/korvanta" >"$E2E_WORK/second.out" 2>&1
check "second start exits 0" [ $? = 0 ]
wait_until 5 xdotool search --onlyvisible --name '^Korvanta$'
check "the first window is shown again and is the only one" [ "$(count_windows Korvanta)" = 1 ]

# Frames stop while the window is unmapped: the loop then only sleeps.
program=$(child_pid "$first")
busy_before=$(proc_cpu_ticks "$program")
sleep 1
busy=$(($(proc_cpu_ticks "$program") - busy_before))
xdotool windowunmap --sync "$wid"
sleep 0.3
idle_before=$(proc_cpu_ticks "$program")
sleep 1
idle=$(($(proc_cpu_ticks "$program") - idle_before))
check_all "rendering stops while hidden (cpu ticks running $busy, hidden $idle)" '[ "$idle" -lt 10 ]' '[ "$busy" -gt "$idle" ]'
xdotool windowmap --sync "$wid"
sleep 0.3
again_before=$(proc_cpu_ticks "$program")
sleep 1
again=$(($(proc_cpu_ticks "$program") - again_before))
check "rendering resumes when shown again (cpu ticks $again)" [ "$again" -gt "$idle" ]

close_window "$wid"
wait_program 10
check "closing the window exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

# "/log" creates an empty Kernel.log in the given folder, truncating an old one.
mkdir -p "$E2E_WORK/logs"
echo "old text" >"$E2E_WORK/logs/Kernel.log"
run_program 60 "$app/korvanta" "/log=$E2E_WORK/logs"
wid=$(find_window Korvanta 20)
check_all "Kernel.log exists and is empty while running" '[ -f "$E2E_WORK/logs/Kernel.log" ]' '[ ! -s "$E2E_WORK/logs/Kernel.log" ]'
close_window "$wid"
wait_program 10
check_all "Kernel.log is still empty after exit" '[ -f "$E2E_WORK/logs/Kernel.log" ]' '[ ! -s "$E2E_WORK/logs/Kernel.log" ]'

# "/windowed=0": the window covers the whole screen at the display's mode.
run_program 60 "$app/korvanta" /windowed=0
wid=$(find_window Korvanta 20)
sleep 1
read -r x y w h < <(window_geometry "$wid")
check "full screen covers the 1280 x 1024 display (got $x, $y, ${w} x ${h})" [ "$x $y $w $h" = "0 0 1280 1024" ]
screenshot "$wid" "$E2E_WORK/full.png"
check "the frame is drawn to the bottom-right corner" color_near "$E2E_WORK/full.png" 1270 500 22 0 23 3
close_window "$wid"
wait_program 10

# Without a display the start-up fails with the error box text on stderr and -1.
(unset DISPLAY; timeout 20 "$app/korvanta" >"$E2E_WORK/nodisplay.out" 2>"$E2E_WORK/nodisplay.err")
code=$?
check "start-up failure exits 255 (got $code)" [ "$code" = 255 ]
check "the failure text names the failed step" grep -q "^Error: Failed to create window." "$E2E_WORK/nodisplay.err"

e2e_finish
