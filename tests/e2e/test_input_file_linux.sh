#!/bin/bash
# /input=tone.flac in the live Linux program: the file is played to the
# default sink (its monitor receives the tone), and the window shows the tone
# as the tallest Power Spectrum bar within 0.2 s of the moment it is heard.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

# Two seconds of silence, then three of a 3445 Hz sine (bin 40, bar 19).
sox -n -r 44100 -c 2 "$E2E_WORK/silence.wav" trim 0 2
make_tone "$E2E_WORK/sine.wav" 3445 3 0.5
sox "$E2E_WORK/silence.wav" "$E2E_WORK/sine.wav" "$E2E_WORK/tone.flac"

now() { date +%s.%N; }

# What the listener hears: the monitor of the default sink, one channel.
parec -d sink_a.monitor --raw --rate=44100 --channels=1 --format=s16le --latency-msec=10 >"$E2E_WORK/heard.raw" &
recorder=$!
track "$recorder"
sleep 0.5

mkdir -p "$E2E_WORK/shots"
run_program 60 "$app/korvanta" /input="$E2E_WORK/tone.flac" "/visualization=power spectrum"
wid=$(find_window Korvanta 30) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
# Screenshots as fast as they come, each stamped with the middle of its taking.
deadline=$(awk -v t="$(now)" 'BEGIN { printf "%.3f", t + 5 }')
n=0
while awk -v t="$(now)" -v d="$deadline" 'BEGIN { exit !(t < d) }'; do
    before=$(now)
    xwd -id "$wid" -silent >"$E2E_WORK/shots/$n.xwd" 2>/dev/null
    after=$(now)
    echo "$n $(awk -v a="$before" -v b="$after" 'BEGIN { printf "%.3f", (a + b) / 2 }')" >>"$E2E_WORK/shots/times"
    n=$((n + 1))
done
stopped=$(now)
kill "$recorder"
wait "$recorder" 2>/dev/null
# Past the end of the file: silence, so the status line's centre turns to
# "|no signal|" every other second.
sleep 2.5
for k in $(seq 0 11); do
    xwd -id "$wid" -silent >"$E2E_WORK/shots/end$k.xwd" 2>/dev/null
    sleep 0.2
done
close_window "$wid"
wait_program 20

# The recording ends about when it was stopped: that dates its first sample.
read -r onset frequency < <(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
start = float(sys.argv[2]) - len(s) / 44100.0
loud = [i for i, v in enumerate(s) if abs(v) > 4000]
if not loud:
    print("none 0"); sys.exit()
first = loud[0]
part = s[first:first + 44100]
crossings = sum(1 for a, b in zip(part, part[1:]) if a < 0 <= b)
print("%.3f %d" % (start + first / 44100.0, crossings * 44100 // len(part)))
' "$E2E_WORK/heard.raw" "$stopped")
check "the sink's monitor receives the 3445 Hz tone (measured $frequency Hz)" \
    awk -v f="$frequency" 'BEGIN { exit !(f > 3400 && f < 3490) }'

seen=none
while read -r i stamp; do
    read -r bar height median < <(bars_peak "$E2E_WORK/shots/$i.xwd")
    if [ "$bar" = 19 ] && [ "$height" -gt $((median + 40)) ]; then
        seen=$stamp
        playing=$E2E_WORK/shots/$i.xwd
        break
    fi
done <"$E2E_WORK/shots/times"
log "tone heard at $onset, first shown at $seen, $n screenshots"
delay=$(awk -v a="$seen" -v b="$onset" 'BEGIN { if (a == "none" || b == "none") print "none"; else printf "%.3f", a - b }')
check "the tallest bar is the tone's within 0.2 s of its start (after $delay s), not before it" \
    awk -v d="$delay" 'BEGIN { exit !(d != "none" && d <= 0.2 && d >= -0.05) }'
check "the program exits cleanly" [ "$PROGRAM_EXIT" = 0 ]
# The centre of the status line (the view's name while the tone plays) changes
# after the end of the file and keeps running.
# centre FILE OUT.png: the middle of the status line.
centre() { convert "$1" -crop 200x22+300+0 +repage "$2"; }
changed=0 same=0
if [ -n "${playing:-}" ]; then
    centre "$playing" "$E2E_WORK/centre-playing.png"
    for k in $(seq 0 11); do
        centre "$E2E_WORK/shots/end$k.xwd" "$E2E_WORK/centre-end.png"
        n=$(compare -metric AE -fuzz 2% "$E2E_WORK/centre-playing.png" "$E2E_WORK/centre-end.png" null: 2>&1)
        case ${n%%.*} in
        0) same=$((same + 1)) ;;
        *[!0-9]* | '') ;;
        *) changed=$((changed + 1)) ;;
        esac
    done
fi
check_all "after the end of the file the status line's name blinks with the no-signal text ($changed of 12 differ, $same show the name)" \
    '[ "$changed" -ge 2 ]' '[ "$same" -ge 2 ]'

# bursts FILE.raw: how many times the recording turns loud after a pause.
bursts() {
    python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
count, quiet = 0, 44100
for block in range(0, len(s) - 441, 441):  # 10 ms blocks
    loud = max(abs(v) for v in s[block:block + 441]) > 4000
    if loud and quiet >= 20:
        count += 1
    quiet = 0 if loud else quiet + 1
print(count)
' "$1"
}

# A file of half a second of tone and half of silence: once, and with /loop=1
# over and over, for four seconds each.
make_tone "$E2E_WORK/beep.wav" 3445 0.5 0.5
sox "$E2E_WORK/beep.wav" "$E2E_WORK/silence.wav" "$E2E_WORK/beep.flac" trim 0 1
for loop in 0 1; do
    parec -d sink_a.monitor --raw --rate=44100 --channels=1 --format=s16le >"$E2E_WORK/loop$loop.raw" &
    recorder=$!
    track "$recorder"
    run_program 60 "$app/korvanta" /input="$E2E_WORK/beep.flac" /loop=$loop
    wid=$(find_window Korvanta 30) || fail "/loop=$loop: window appears"
    sleep 4
    kill "$recorder"
    close_window "$wid"
    wait_program 20
done
once=$(bursts "$E2E_WORK/loop0.raw")
looped=$(bursts "$E2E_WORK/loop1.raw")
check_all "the file plays once ($once beep), with /loop=1 again and again ($looped beeps)" \
    '[ "$once" = 1 ]' '[ "$looped" -ge 3 ]'

e2e_finish
