#!/bin/bash
# A sound file read as it plays or renders: an hour of sound costs what ten
# seconds do (peak memory of a render and of a live run), every channel of a
# 5.1 file is heard, a FIFO and standard input render every frame, a file named
# on its own plays and renders as /input=FILE does, and bad files are refused
# in the program's own words.
. "$(dirname "$0")/lib.sh"

program=$E2E_LINUX_BUILD/korvanta
work=$E2E_WORK

# peak_of_render FILE: "PEAK FRAMES", the render's peak memory (kB) at 1 frame
# a second and 64x64, and the frames it wrote.
peak_of_render() {
    rm -rf "$work/rss-frames"
    python3 -c '
import resource, subprocess, sys
code = subprocess.run(sys.argv[1:], stderr=subprocess.DEVNULL).returncode
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss if code == 0 else "failed")
' timeout 120 "$program" /input="$1" /render="$work/rss-frames" /fps=1 /size=64x64 | tr '\n' ' '
    find "$work/rss-frames" -name '*.png' 2>/dev/null | wc -l
}

# --- memory: ten seconds against an hour ---------------------------------------------
make_long_wav "$work/short.wav" 10
make_long_wav "$work/hour.wav" 3600
read -r short short_frames < <(peak_of_render "$work/short.wav")
read -r hour hour_frames < <(peak_of_render "$work/hour.wav")
log "render peak memory: 10 s file $short kB, 1 hour file $hour kB"
check_all "render: a 1-hour file peaks within 4 MB of a 10-second one ($hour against $short kB; $hour_frames and $short_frames frames)" \
    '[ "$short_frames" = 10 ] && [ "$hour_frames" = 3600 ]' \
    '[ "$short" != failed ] && [ "$hour" != failed ] && [ $((hour - short)) -lt 4096 ]'

# --- every channel: a tone only in the centre of a 5.1 file ---------------------------
# 3445 Hz is bin 40 of the 512-point transform at 44.1 kHz, so bar (40 - 1) / 2 = 19.
for kind in wav flac; do
    sox -n -r 44100 -b 16 -c 6 "$work/centre.$kind" synth 2 sine 3445 vol 0.5 remix 0 0 1 0 0 0 2>/dev/null
    channels=$(soxi -c "$work/centre.$kind")
    rm -rf "$work/centre"
    timeout 60 "$program" /input="$work/centre.$kind" /render="$work/centre" "/visualization=Power Spectrum" \
        2>"$work/centre.err"
    read -r bar height median < <(bars_peak "$work/centre/000060.png")
    check_all "5.1 $kind with a tone only in the centre: the tone's bar 19 stands out in frame 60 ($bar, $height px over $median)" \
        '[ "$channels" = 6 ]' '[ "$bar" = 19 ]' '[ "$height" -gt $((median + 40)) ]'
done

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1

# --- a FIFO and standard input: read as they come, every frame rendered -----------------
# 3 s at 30 fps: 90 frames. FLAC's reader goes back to the start of the
# stream after its first look.
make_tone "$work/three.wav" 1000 3
sox "$work/three.wav" "$work/three.flac"
mkfifo "$work/pipe"
for kind in wav flac; do
    (cat "$work/three.$kind" >"$work/pipe") &
    track $!
    rm -rf "$work/from-pipe"
    timeout 60 "$program" /input="$work/pipe" /render="$work/from-pipe" /fps=30 /size=200x100 2>"$work/pipe.err"
    code=$?
    count=$(find "$work/from-pipe" -name '*.png' 2>/dev/null | wc -l)
    check_all "a FIFO of $kind renders every frame: exit 0 ($code), 90 frames ($count), nothing on stderr" \
        '[ "$code" = 0 ]' '[ "$count" = 90 ]' '[ ! -s "$work/pipe.err" ]'
done
cat "$work/three.wav" | timeout 60 "$program" /input=/dev/stdin /render="$work/from-stdin" /fps=30 /size=200x100 \
    2>"$work/stdin.err"
count=$(find "$work/from-stdin" -name '*.png' 2>/dev/null | wc -l)
check_all "/dev/stdin, a pipe, renders every frame ($count), the same as the file itself" '[ "$count" = 90 ]' \
    'timeout 60 "$program" /input="$work/three.wav" /render="$work/from-file" /fps=30 /size=200x100' \
    'diff -rq "$work/from-file" "$work/from-stdin"'

# A writer that stops half-way and keeps the pipe open: the render waits for
# it, and SIGTERM still ends it with nothing left behind.
(head -c 100000 "$work/three.wav"; sleep 6) >"$work/pipe" &
track $!
"$program" /input="$work/pipe" /render="$work/stalled" /fps=30 /size=200x100 2>"$work/stalled.err" &
render=$!
track "$render"
sleep 1.5
waiting=$(kill -0 "$render" 2>/dev/null && echo yes || echo no)
before=$(date +%s%N)
kill -TERM "$render"
wait "$render"
code=$?
took=$((($(date +%s%N) - before) / 1000000))
check_all "a stalled FIFO: the render waits for it ($waiting), SIGTERM ends it at once ($took ms, exit $code) with no folder left" \
    '[ "$waiting" = yes ]' '[ "$code" = 143 ]' '[ "$took" -lt 1000 ]' '[ ! -e "$work/stalled" ]'

# A video muxes its sound from /input read again, which a FIFO cannot give:
# refused at once, not left waiting for a second reader's share.
(cat "$work/three.wav" >"$work/pipe") &
track $!
timeout 30 "$program" /input="$work/pipe" /render="$work/from-pipe.mp4" /size=200x100 2>"$work/video.err"
code=$?
check_all "a FIFO to a video: exit 1 ($code), one line saying why ($(cat "$work/video.err")), no file" \
    '[ "$code" = 1 ]' '[ "$(wc -l <"$work/video.err")" = 1 ]' 'grep -q "pipe cannot give" "$work/video.err"' \
    '[ ! -e "$work/from-pipe.mp4" ]'

# A FIFO cannot be played again: /loop=1 is refused with the reason.
(cat "$work/three.wav" >"$work/pipe") &
track $!
run_program 60 "$program" /input="$work/pipe" /loop=1
# The box of this failure is not found by xdotool's search; xwininfo lists it.
wait_until 15 bash -c "xwininfo -root -tree | grep -q '\"Error\"'"
box=$(xwininfo -root -tree | awk '/"Error"/ { print $1; exit }')
[ -n "$box" ] && send_keys "$box" Return 2>/dev/null
wait_program 15
check_all "/loop=1 with a FIFO: non-zero exit, the file and the reason named ($(head -c 300 "$E2E_WORK/program.err" | tr '\n' ' '))" \
    '[ "$PROGRAM_EXIT" != 0 ] && [ "$PROGRAM_EXIT" != timeout ]' \
    'grep -qF "pipe: is a pipe, which cannot be read again for /loop=1" "$E2E_WORK/program.err"'

# --- a file named on its own ---------------------------------------------------------------
make_tone "$work/tone.wav" 3445 6
timeout 60 "$program" "$work/tone.wav" /render="$work/plain" /fps=10 /size=320x200 "/visualization=Power Spectrum"
timeout 60 "$program" /input="$work/tone.wav" /render="$work/switch" /fps=10 /size=320x200 "/visualization=Power Spectrum"
check_all "korvanta FILE renders as /input=FILE does (60 frames, the same bytes)" \
    '[ "$(find "$work/plain" -name "*.png" | wc -l)" = 60 ]' 'diff -rq "$work/plain" "$work/switch"'

# The first stream on a fresh sound server (the refused /loop=1 opened none):
# its clock runs on for a while before the server plays anything (measured:
# 1.8 s), and what is shown must still be what is heard.
parec -d sink_a.monitor --raw --rate=44100 --channels=1 --format=s16le >"$work/heard.raw" &
recorder=$!
track "$recorder"
run_program 60 "$program" "$work/tone.wav" "/visualization=Power Spectrum"
wid=$(find_window Korvanta 30)
# The tone plays from the first frame to the sixth second: every picture of
# the first three shows it, however the sound server's start goes.
shown=""
for k in 1 2 3 4 5 6; do
    sleep 0.5
    [ -n "$wid" ] && screenshot "$wid" "$work/plain-live.png"
    shown="$shown $(peak_bar "$work/plain-live.png" 2>/dev/null)"
done
kill "$recorder"
[ -n "$wid" ] && close_window "$wid"
wait_program 20
loud=$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
loud = [v for v in s if abs(v) > 4000]
print(len(loud))' "$work/heard.raw")
check_all "korvanta FILE plays the file (the monitor hears it: $loud loud samples) and shows its bar 19 every half second (${shown# })" \
    '[ -n "$wid" ]' '[ "$loud" -gt 44100 ]' '[ "$shown" = " 19 19 19 19 19 19" ]' '[ "$PROGRAM_EXIT" = 0 ]'

# --- memory of a live run: ten seconds against an hour ----------------------------------

# peak_of_live FILE [ARGS...]: the live program's peak memory (kB) after 4 s of
# the file, the window found; "none" without a window.
peak_of_live() {
    local file=$1 wid pid peak=none
    shift
    run_program 60 "$program" /input="$file" "/visualization=Power Spectrum" "$@"
    if wid=$(find_window Korvanta 30); then
        sleep 4
        pid=$(child_pid "$PROGRAM_PID")
        peak=$(peak_rss "$pid")
        close_window "$wid"
    fi
    wait_program 20
    echo "${peak:-none}"
}
short=$(peak_of_live "$work/short.wav")
hour=$(peak_of_live "$work/hour.wav")
log "live peak memory: 10 s file $short kB, 1 hour file $hour kB"
check "live: a 1-hour file peaks within 4 MB of a 10-second one ($hour against $short kB)" \
    bash -c "[ '$short' != none ] && [ '$hour' != none ] && [ \$(($hour - $short)) -lt 4096 ]"

# --- refusals in the program's own words -----------------------------------------------------
echo "hello, not a sound" >"$work/text.mp3"
python3 -c '
import struct, sys
open(sys.argv[1], "wb").write(b"RIFF" + struct.pack("<I", 52) + b"WAVEfmt " +
    struct.pack("<IHHIIHH", 16, 1, 2, 0, 0, 4, 16) + b"data" + struct.pack("<I", 16) + bytes(16))' "$work/rate0.wav"
mkdir -p "$work/folder.wav"
while IFS='|' read -r name said; do
    timeout 60 "$program" /input="$work/$name" /render="$work/refused" 2>"$work/refused.err"
    code=$?
    check_all "$name: exit 1, one line: \"$said\" ($(head -c 200 "$work/refused.err"))" '[ "$code" = 1 ]' \
        '[ "$(wc -l <"$work/refused.err")" = 1 ]' \
        'grep -qxF "korvanta: $work/$name: $said" "$work/refused.err"'
done <<'EOF'
text.mp3|not a sound file in a known format
rate0.wav|damaged WAV header
no/such/folder/a.wav|file not found
folder.wav|is a folder, not a sound file
EOF

e2e_finish
