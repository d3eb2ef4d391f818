#!/bin/bash
# The single-instance socket as this user meets it: connections that never
# send anything do not stall the picture, a second start still raises the
# window afterwards, and a second start with a sound file says it is not
# played and exits non-zero instead of dropping the file silently.
. "$(dirname "$0")/lib.sh"

TIMER="690 3 110 16" # X Y W H of the running timer, redrawn every frame

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"
mkdir -m 700 "$E2E_WORK/runtime"
export XDG_RUNTIME_DIR=$E2E_WORK/runtime

run_program 60 "$app/korvanta"
first=$PROGRAM_PID
wid=$(find_window Korvanta 20) || {
    fail "window appears"
    program_stderr | tail -5
    e2e_finish
}
socket=$(find "$E2E_WORK/runtime" -maxdepth 1 -type s | head -n 1)
check "the socket is in the private runtime folder ($socket)" [ -S "$socket" ]
[ -S "$socket" ] || e2e_finish

# --- 50 silent connections while 20 screenshots are taken over 5 s ----------
"$E2E_LINUX_BUILD/tests/instance_intruder" silent "$socket" 50 8 >"$E2E_WORK/silent.out" 2>&1 &
silent=$!
track $silent
sleep 1
for i in $(seq 1 20); do
    screenshot "$wid" "$E2E_WORK/shot-$i.png"
    convert "$E2E_WORK/shot-$i.png" -crop "$(echo "$TIMER" | awk '{print $3 "x" $4 "+" $1 "+" $2}')" +repage \
        "$E2E_WORK/timer-$i.rgb"
    sleep 0.25
done
wait $silent
made=$(awk '/^silent/{print $2}' "$E2E_WORK/silent.out")
# Each one was held until the program closed it: more than 50 made means the
# program closed silent ones and took new ones all along.
check "the silent peer kept connections open (made ${made:-none})" [ "${made:-0}" -ge 50 ]
distinct=$(md5sum "$E2E_WORK"/timer-*.rgb | awk '{print $1}' | sort -u | wc -l)
check "the timer moves on in every screenshot ($distinct distinct of 20)" [ "$distinct" -ge 18 ]

# --- afterwards a second start still raises the window -----------------------
xdotool windowunmap --sync "$wid"
sleep 0.5
check "the window is hidden before the second start" [ "$(count_windows Korvanta)" = 0 ]
timeout 20 "$app/korvanta" >"$E2E_WORK/second.out" 2>&1
code=$?
check "a second start exits 0 (got $code)" [ "$code" = 0 ]
wait_until 5 xdotool search --onlyvisible --name '^Korvanta$'
check "the second start brings the first window back" [ "$(count_windows Korvanta)" = 1 ]

# --- a second start with a file is not silently dropped ----------------------
make_tone "$E2E_WORK/tone.wav" 440 1
check "the sound file exists" [ -s "$E2E_WORK/tone.wav" ]
timeout 20 "$app/korvanta" /input="$E2E_WORK/tone.wav" >"$E2E_WORK/file.out" 2>"$E2E_WORK/file.err"
code=$?
check_all "a second start with /input exits non-zero, not by the timeout (got $code)" \
    '[ "$code" != 0 ]' '[ "$code" != 124 ]'
check "it says the file is not played ($(head -c 300 "$E2E_WORK/file.err"))" \
    grep -qF "$E2E_WORK/tone.wav: not played, Korvanta is already running" "$E2E_WORK/file.err"
check "the first copy still runs, one window" [ "$(count_windows Korvanta)" = 1 ]

close_window "$wid"
PROGRAM_PID=$first
wait_program 10
check "the first copy exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
