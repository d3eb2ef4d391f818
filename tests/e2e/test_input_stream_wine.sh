#!/bin/bash
# The Windows program under Wine reads a sound file as it plays or renders: a
# 2-hour WAV (1.2 GB of samples, more than the 32-bit program could hold)
# plays, and a 1-hour one renders, in the memory a 10-second one takes, and a
# 5.1 WAV's centre tone is heard and shown.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
start_wine
app=$E2E_WORK/app
install_program "$app" win32

# live FILE LABEL: plays the file for 4 s; LIVE_PEAK is the program's peak
# memory in kB ("none" without a window), $E2E_WORK/LABEL.png the window.
live() {
    local wid pid
    LIVE_PEAK=none
    run_program 120 wine "$app/Korvanta.exe" "/input=$(winepath -w "$1" 2>/dev/null)" "/visualization=Power Spectrum"
    if wid=$(find_window Korvanta 60); then
        sleep 4
        screenshot "$wid" "$E2E_WORK/$2.png"
        pid=$(pgrep -x Korvanta.exe | head -n 1)
        LIVE_PEAK=$(peak_rss "$pid")
        close_window "$wid"
    fi
    wait_program 30
}

make_long_wav "$E2E_WORK/short.wav" 10
make_long_wav "$E2E_WORK/long.wav" 7200
live "$E2E_WORK/short.wav" short
short=$LIVE_PEAK short_exit=$PROGRAM_EXIT
read -r short_bar _ < <(bars_peak "$E2E_WORK/short.png" 2>/dev/null)
live "$E2E_WORK/long.wav" long
long=$LIVE_PEAK long_exit=$PROGRAM_EXIT
read -r long_bar _ < <(bars_peak "$E2E_WORK/long.png" 2>/dev/null)
log "peak memory under Wine: 10 s WAV $short kB, 2 hour WAV $long kB"
check_all "a 2-hour WAV plays (bar 19: $long_bar, exit $long_exit) within 4 MB of a 10-second one ($long against $short kB)" \
    '[ "$short_bar" = 19 ] && [ "$long_bar" = 19 ]' '[ "$short_exit" = 0 ] && [ "$long_exit" = 0 ]' \
    '[ "$short" != none ] && [ "$long" != none ] && [ "$short" -gt 20000 ]' '[ $((long - short)) -lt 4096 ]'

# A render of each at 1 frame a second, 64x64: peak memory (kB) of the
# program and its frame count.
render_peak() {
    rm -rf "$E2E_WORK/frames"
    python3 -c '
import resource, subprocess, sys
code = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss if code == 0 else "failed")
' timeout 300 wine "$app/Korvanta.exe" "/input=$(winepath -w "$1" 2>/dev/null)" \
        "/render=$(winepath -w "$E2E_WORK/frames" 2>/dev/null)" /fps=1 /size=64x64 | tr '\n' ' '
    find "$E2E_WORK/frames" -name '*.png' 2>/dev/null | wc -l
}
read -r short short_frames < <(render_peak "$E2E_WORK/short.wav")
# An hour (3600 frames) keeps the run short; the 2 hours above already hold
# more than the program could.
make_long_wav "$E2E_WORK/hour.wav" 3600
read -r long long_frames < <(render_peak "$E2E_WORK/hour.wav")
log "render peak memory under Wine: 10 s WAV $short kB, 1 hour WAV $long kB"
check_all "a 1-hour WAV renders (frames: $long_frames of 3600) within 4 MB of a 10-second one ($long against $short kB)" \
    '[ "$short_frames" = 10 ] && [ "$long_frames" = 3600 ]' \
    '[ "$short" != failed ] && [ "$long" != failed ] && [ $((long - short)) -lt 4096 ]'

# A tone only in the centre of a 5.1 WAV (extensible header, channel mask 0x3F).
sox -n -r 44100 -b 16 -c 6 "$E2E_WORK/centre.wav" synth 8 sine 3445 vol 0.5 remix 0 0 1 0 0 0 2>/dev/null
parec -d sink_a.monitor --raw --rate=44100 --channels=2 --format=s16le >"$E2E_WORK/heard.raw" &
recorder=$!
track "$recorder"
live "$E2E_WORK/centre.wav" centre
kill "$recorder"
read -r bar height median < <(bars_peak "$E2E_WORK/centre.png" 2>/dev/null)
# Left and right each carry the centre at -3 dB: the RMS of a 0.5 sine
# (11585) times 0.7071, about 8192, where the tone plays.
read -r left right < <(python3 -c '
import struct, sys, math
data = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 4 * 4])
blocks = [s[i:i + 882] for i in range(0, len(s) - 881, 882)]
loud = [b for b in blocks if max(abs(v) for v in b) > 4000]
if not loud:
    print("0 0"); sys.exit()
for c in (0, 1):
    v = [x for b in loud for x in b[c::2]]
    print(round(math.sqrt(sum(x * x for x in v) / len(v))), end=" ")
print()' "$E2E_WORK/heard.raw")
check_all "5.1 WAV with a tone only in the centre: heard on both sides at -3 dB (RMS $left, $right of 8192), bar 19 shown ($bar)" \
    '[ "$bar" = 19 ] && [ "$height" -gt $((median + 40)) ]' \
    '[ "$left" -gt 7400 ] && [ "$left" -lt 9000 ] && [ "$right" -gt 7400 ] && [ "$right" -lt 9000 ]'

e2e_finish
