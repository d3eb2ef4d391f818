#!/bin/bash
# The Windows program's sound file decoders under Wine, through
# SoundFileProbe.exe (the program's own OpenSoundFile): frames, each side's
# level and the tone for each format and channel layout, the reasons files are
# refused, and a long file decoded in the memory of a short one.
. "$(dirname "$0")/lib.sh"

probe=$E2E_WIN32_BUILD/tests/SoundFileProbe.exe
dump=$E2E_LINUX_BUILD/tests/sound_dump
[ -f "$probe" ] && [ -x "$dump" ] || { fail "SoundFileProbe.exe and the Linux sound_dump are built"; e2e_finish; }
start_wine
w=$E2E_WORK

# run_probe FILE [OUT.raw]: decodes the file (into OUT.raw too); sets EXIT, FRAMES (decoded), LENGTH
# (announced), LEFT RIGHT HZ PEAK_KB ENDING, or REFUSED with the reason; ERR is
# what reached standard error.
run_probe() {
    local try
    for try in 1 2; do
        timeout 120 wine "$probe" "$(winepath -w "$1" 2>/dev/null)" ${2:+"$(winepath -w "$2" 2>/dev/null)"} </dev/null \
            >"$w/probe.out" 2>"$w/probe.err"
        EXIT=$?
        # Wine's GStreamer threads now and then crash the process as it exits,
        # after the probe has written everything; said, and tried once more.
        [ "$EXIT" = 139 ] && tr -d '\r' <"$w/probe.out" | grep -qx 'end\|damaged' || break
        log "the probe crashed at exit under Wine (segmentation fault) on $(basename "$1"), try $try"
    done
    tr -d '\r' <"$w/probe.out" >"$w/probe.txt"
    read -r _ FRAMES < <(grep '^frames ' "$w/probe.txt")
    read -r _ LENGTH < <(grep '^length ' "$w/probe.txt")
    read -r _ LEFT RIGHT < <(grep '^rms ' "$w/probe.txt")
    read -r _ HZ < <(grep '^hz ' "$w/probe.txt")
    read -r _ PEAK_KB < <(grep '^peak_kb ' "$w/probe.txt")
    ENDING=$(grep -x 'end\|damaged' "$w/probe.txt")
    REFUSED=$(sed -n 's/^refused: //p' "$w/probe.txt")
    ERR=$(tr -d '\r' <"$w/probe.err")
}

# ffmpeg_rms FILE: the RMS of a file of one tone on every channel as ffmpeg
# decodes it into one channel (the lossy encoders change the level a little).
ffmpeg_rms() {
    ffmpeg -nostdin -loglevel error -i "$1" -f s16le -ac 1 - | python3 -c '
import math, struct, sys
d = sys.stdin.buffer.read()
s = struct.unpack("<%dh" % (len(d) // 2), d)
print("%.4f" % (math.sqrt(sum(x * x for x in s) / len(s)) / 32768))'
}

# near VALUE EXPECTED TOLERANCE
near() { python3 -c "import sys; sys.exit(abs(float('$1') - $2) > $3)" 2>/dev/null; }

# A 1 kHz tone at half scale for 2 s: RMS 0.3536 on a channel of its own,
# 0.25 on each side from the centre or 0.25 on one side from a surround (-3 dB).
tone="synth 2 sine 1000 vol 0.5"
sox -n -r 44100 -c 2 "$w/stereo.flac" $tone
sox -n -r 44100 -c 6 "$w/centre51.flac" $tone remix 0 0 1 0 0 0
sox -n -r 44100 -c 6 "$w/lfe51.flac" $tone remix 0 0 0 1 0 0
sox -n -r 44100 -c 6 "$w/backleft51.flac" $tone remix 0 0 0 0 1 0
sox -n -r 48000 -c 1 "$w/mono48k.ogg" $tone
sox -n -r 44100 -c 6 "$w/centre51.ogg" $tone remix 0 1 0 0 0 0 # Vorbis orders L C R
sox -n -r 44100 -c 2 "$w/stereo.wav" $tone
sox -n -r 44100 -c 2 "$w/stereo.ogg" $tone
sox -n -r 44100 -c 6 "$w/centre51.wav" $tone remix 0 0 1 0 0 0
sox -n -r 22050 -c 1 "$w/mono22k.wav" $tone
ffmpeg -loglevel error -i "$w/stereo.wav" -c:a libmp3lame -b:a 192k "$w/stereo.mp3"
ffmpeg -loglevel error -i "$w/mono22k.wav" -c:a libmp3lame "$w/mono22k.mp3"
cp "$w/stereo.flac" "$w/flac-named.mp3"

# file frames-min frames-max (decoded and announced) left right (RMS within 0.005, "ffmpeg": as ffmpeg
# decodes it; the tone within 5 Hz where a side has it). The MP3 files are cut
# to their sound by the gap their encoder recorded.
while read -r file low high left right; do
    [ "$left" = ffmpeg ] && left=$(ffmpeg_rms "$w/$file") && right=$left
    run_probe "$w/$file"
    check_all "$file: $FRAMES frames ($LENGTH announced), RMS $LEFT / $RIGHT, $HZ Hz, ${ENDING:-refused: $REFUSED}" \
        '[ "$EXIT" = 0 ] && [ "$ENDING" = end ]' '[ "$FRAMES" -ge "$low" ] && [ "$FRAMES" -le "$high" ]' \
        '[ "$LENGTH" -ge "$low" ] && [ "$LENGTH" -le "$high" ]' \
        'near "$LEFT" "$left" 0.005' 'near "$RIGHT" "$right" 0.005' \
        '[ "$left" = 0 ] || near "$HZ" 1000 5' '[ -z "$ERR" ]'
done <<'CASES'
stereo.flac 88200 88200 0.3536 0.3536
centre51.flac 88200 88200 0.25 0.25
lfe51.flac 88200 88200 0 0
backleft51.flac 88200 88200 0.25 0
mono48k.ogg 88150 88250 0.3536 0.3536
centre51.ogg 88150 88250 0.25 0.25
stereo.wav 88200 88200 0.3536 0.3536
centre51.wav 88200 88200 0.25 0.25
stereo.mp3 88200 88200 ffmpeg
mono22k.mp3 88150 88250 ffmpeg
flac-named.mp3 88200 88200 0.3536 0.3536
CASES

# A WAV header of 65535 one-byte channels (20 frames at 8000 Hz, 1.3 MB) gets
# blocks of 1 MiB, not of 268 MB with 1 GB of floats that a 32-bit program
# cannot have: the front channels at +0.5 and -0.5 give 20 * 44100 / 8000 = 110 frames.
python3 -c '
import struct, sys
channels, frames = 65535, 20
fmt = struct.pack("<HHIIHH", 1, channels, 8000, 8000 * channels, channels, 8)
data = bytearray([128]) * (channels * frames)
for f in range(frames):
    data[f * channels], data[f * channels + 1] = 192, 64
body = b"WAVEfmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
open(sys.argv[1], "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)' "$w/wide.wav"
run_probe "$w/wide.wav"
check_all "wide.wav, 65535 channels: $FRAMES frames, RMS $LEFT / $RIGHT, peak $PEAK_KB kB, exit $EXIT${ERR:+: $ERR}" \
    '[ "$EXIT" = 0 ] && [ "$ENDING" = end ]' '[ "$FRAMES" -ge 109 ] && [ "$FRAMES" -le 111 ]' \
    'near "$LEFT" 0.5 0.005' 'near "$RIGHT" 0.5 0.005' '[ "$PEAK_KB" -lt 100000 ]' '[ -z "$ERR" ]'

# Against the Linux program's decoders, sample for sample: the same length;
# lossless files the same samples (a 24-bit FLAC of noise and a sweep rounds
# half-way values alike), lossy ones within one step of 16 bits.
sox -n -r 44100 -c 2 -b 24 "$w/music.flac" synth 2 pinknoise vol 0.3 : synth 1 sine 200-3000 vol 0.4
while read -r file most; do
    run_probe "$w/$file" "$w/$file.windows.raw"
    "$dump" "$w/$file" "$w/$file.linux.raw"
    read -r windows linux largest differing < <(python3 -c '
import struct, sys
a, b = (open(f, "rb").read() for f in sys.argv[1:3])
a, b = (struct.unpack("<%dh" % (len(x) // 2), x) for x in (a, b))
d = [abs(x - y) for x, y in zip(a, b)]
print(len(a) // 2, len(b) // 2, max(d or [0]), sum(1 for x in d if x))' "$w/$file.windows.raw" "$w/$file.linux.raw")
    check_all "$file: $windows frames here, $linux on Linux; $differing samples differ, by at most $largest" \
        '[ "$windows" = "$linux" ] && [ "$windows" -gt 44100 ]' '[ "$largest" -le "$most" ]'
done <<'CASES'
stereo.flac 0
centre51.flac 0
music.flac 0
stereo.mp3 1
stereo.ogg 1
CASES

# Damaged, from ten seconds of tone: the first half of each file plays to its
# end; 2000 bytes of 0x55 a third of the way in leave the rest playing; a file
# cut in its header is refused.
for format in flac ogg mp3; do
    sox "$w/stereo.wav" "$w/ten.wav" repeat 4
    ffmpeg -nostdin -loglevel error -y -i "$w/ten.wav" "$w/ten.$format"
    size=$(stat -c %s "$w/ten.$format")
    head -c $((size / 2)) "$w/ten.$format" >"$w/half.$format"
    cp "$w/ten.$format" "$w/noise.$format"
    head -c 2000 /dev/zero | tr '\0' '\125' | dd of="$w/noise.$format" bs=1 seek=$((size / 3)) conv=notrunc status=none
    head -c 300 "$w/ten.$format" >"$w/cut.$format"
    for file in half.$format noise.$format; do
        run_probe "$w/$file"
        check_all "$file: plays what it holds ($FRAMES frames, ${ENDING:-refused: $REFUSED})" \
            '[ "$EXIT" = 0 ] || [ "$EXIT" = 3 ]' '[ "$FRAMES" -gt 44100 ] && [ "$FRAMES" -le 441000 ]' '[ -z "$ERR" ]'
    done
done

# Refused, each with its reason in the program's words.
echo "not a sound" >"$w/notes.txt"
mkdir "$w/folder.flac"
while IFS='|' read -r file reason; do
    run_probe "$w/$file"
    check_all "$file: refused ($REFUSED)" '[ "$REFUSED" = "$reason" ]' '[ -z "$ERR" ]'
done <<'CASES'
notes.txt|not a sound file in a known format
missing.ogg|file not found
folder.flac|is a folder, not a sound file
cut.flac|cannot be decoded: a damaged FLAC file, or the system has no FLAC decoder
cut.mp3|cannot be decoded: a damaged MP3 file, or the system has no MP3 decoder
cut.ogg|damaged Ogg Vorbis header
CASES

# Without the system's decoders (Wine's Media Foundation finds no GStreamer
# plugin): stereo Ogg Vorbis still plays through the decoder compiled in, the
# rest is refused naming what is missing. Wine itself says on standard error
# that the plugins are missing; nothing else may appear there.
mkdir "$w/no-plugins"
(
    export GST_PLUGIN_SYSTEM_PATH_1_0=$w/no-plugins GST_PLUGIN_PATH_1_0=$w/no-plugins
    export GST_REGISTRY_1_0=$w/no-plugins/registry.bin
    run_probe "$w/stereo.ogg"
    check_all "no system decoders: stereo.ogg gives $FRAMES frames at RMS $LEFT / $RIGHT" '[ "$FRAMES" = 88200 ]' \
        'near "$LEFT" 0.3536 0.005' 'near "$RIGHT" 0.3536 0.005' '[ -z "$ERR" ]'
    while IFS='|' read -r file reason; do
        run_probe "$w/$file"
        check_all "no system decoders: $file refused ($REFUSED)" '[ "$REFUSED" = "$reason" ]' \
            '! grep -v "^winegstreamer: " <<<"$ERR" | grep -q .'
    done <<'CASES'
stereo.flac|cannot be decoded: a damaged FLAC file, or the system has no FLAC decoder
stereo.mp3|cannot be decoded: a damaged MP3 file, or the system has no MP3 decoder
centre51.ogg|cannot be decoded: a damaged surround Ogg Vorbis file, or the system has no surround Ogg Vorbis decoder
CASES
    exit "$E2E_FAILURES"
) || E2E_FAILURES=$((E2E_FAILURES + $?))

# Decoded in blocks: ten minutes cost what two seconds do, within 2 MB. Wine's
# Media Foundation reader keeps about 330 bytes of its own for every piece it
# hands out, read or not (6.4 MB over 30 minutes of FLAC): 4 MB more there.
for case in "ogg 2048" "flac 6144"; do
    read -r format allowed <<<"$case"
    sox -n -r 44100 -c 2 "$w/long.$format" synth 600 sine 1000 vol 0.5
    run_probe "$w/stereo.$format"
    short=$PEAK_KB
    run_probe "$w/long.$format"
    check_all "$format: ten minutes ($FRAMES frames) peak at $PEAK_KB KB, two seconds at $short KB" \
        '[ "$FRAMES" = 26460000 ]' '[ "$PEAK_KB" -le $((short + allowed)) ]'
done
e2e_finish
