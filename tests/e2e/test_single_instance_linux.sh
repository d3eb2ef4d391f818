#!/bin/bash
# The single-instance socket as this user meets it: connections that never
# send anything do not stall the picture, a second start still raises the
# window afterwards, and a second start with a sound file hands the file to
# the running copy, which plays it; one it cannot play is refused with the
# reason and a non-zero exit.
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

# --- a second start with a file hands it over ---------------------------------
# The running copy records silence; the file is a 1 kHz tone (bar 5), given by
# a path relative to the second start's folder.
shot=$E2E_WORK/before.png
screenshot "$wid" "$shot"
check "before the hand-over no bar stands out ($(peak_bar "$shot"))" [ "$(peak_bar "$shot")" = - ]
mkdir "$E2E_WORK/music"
make_tone "$E2E_WORK/music/tone.wav" 1000 30 0.5
check "the sound file exists" [ -s "$E2E_WORK/music/tone.wav" ]
(cd "$E2E_WORK/music" && timeout 30 "$app/korvanta" /input=tone.wav >"$E2E_WORK/file.out" 2>"$E2E_WORK/file.err")
code=$?
check "a second start with /input=tone.wav exits 0 (got $code: $(head -c 300 "$E2E_WORK/file.err"))" [ "$code" = 0 ]
check "the first copy plays the file: the 1 kHz bar stands out" wait_for_bar "$wid" "$E2E_WORK/after.png" 5 5
check "one window" [ "$(count_windows Korvanta)" = 1 ]

# A file the running copy cannot play: the second start says why and exits 1.
printf 'not a sound file' >"$E2E_WORK/music/text.wav"
timeout 30 "$app/korvanta" /input="$E2E_WORK/music/text.wav" >"$E2E_WORK/bad.out" 2>"$E2E_WORK/bad.err"
code=$?
check "a second start with a file that is no sound exits 1 (got $code)" [ "$code" = 1 ]
check "it names the file and says it is not played ($(head -c 300 "$E2E_WORK/bad.err"))" \
    grep -qF "$E2E_WORK/music/text.wav: not played by the running Korvanta: " "$E2E_WORK/bad.err"
timeout 30 "$app/korvanta" /input="$E2E_WORK/music/missing.wav" >"$E2E_WORK/missing.out" 2>"$E2E_WORK/missing.err"
code=$?
check_all "a missing file: exit 1 and \"file not found\" ($(head -c 300 "$E2E_WORK/missing.err"))" '[ "$code" = 1 ]' \
    "grep -qF 'missing.wav: not played by the running Korvanta: file not found' '$E2E_WORK/missing.err'"
check "the first copy still plays the tone" wait_for_bar "$wid" "$E2E_WORK/still.png" 5 3

close_window "$wid"
PROGRAM_PID=$first
wait_program 10
check "the first copy exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
