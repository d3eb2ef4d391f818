#!/bin/bash
# /input=FILE in the Windows program under Wine: WAV files decoded by the
# program's own parser, resampled by the system's compression manager where
# the rate is not 44.1 kHz, FLAC and MP3 through Media Foundation, Ogg Vorbis
# through the decoder compiled in, played through the wave output to the
# default sink; the monitor receives the tone and the window shows it. /render
# to a video says the Windows program renders PNG folders only.
. "$(dirname "$0")/lib.sh"

start_wine_program

# frequency FILE.raw: the tone in a mono 16-bit recording, by zero crossings
# over its loud part.
frequency() {
    python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
# Rising zero crossings per second over the 10 ms blocks that hold the tone,
# so a playback gap on a loaded machine does not read as a lower pitch.
n = 441
blocks = [s[i:i + n] for i in range(0, len(s) - n + 1, n)]
loud = [b for b in blocks if max(abs(v) for v in b) > 4000]
if len(loud) < 50:
    print(0); sys.exit()
crossings = sum(sum(1 for a, b in zip(b, b[1:]) if a < 0 <= b) for b in loud)
print(round(crossings * 44100 / (len(loud) * (n - 1))))
' "$1"
}

# check_file LABEL FILE: plays the file (a 3445 Hz tone, bar 19) and checks
# what the sink's monitor hears and what the window shows.
check_file() {
    local label=$1 file=$2
    parec -d sink_a.monitor --raw --rate=44100 --channels=1 --format=s16le >"$E2E_WORK/heard.raw" &
    local recorder=$!
    track "$recorder"
    run_program 120 wine "$app/Korvanta.exe" "/input=$(winepath -w "$file" 2>/dev/null)" "/visualization=Power Spectrum"
    local wid
    wid=$(find_window Korvanta 60) || { fail "$label: window appears"; return; }
    sleep 3
    screenshot "$wid" "$E2E_WORK/$label.png"
    sleep 1
    kill "$recorder"
    close_window "$wid"
    wait_program 30
    local hz bar height median
    hz=$(frequency "$E2E_WORK/heard.raw")
    read -r bar height median < <(bars_peak "$E2E_WORK/$label.png")
    check_all "$label: the monitor hears 3445 Hz ($hz), the window's tallest bar is 19 ($bar, $height px over $median)" \
        '[ "$hz" -gt 3400 ] && [ "$hz" -lt 3490 ]' '[ "$bar" = 19 ]' '[ "$height" -gt $((median + 40)) ]'
    [ "$bar" = 19 ] || keep_artifact "$E2E_WORK/$label.png"
}

sox -n -r 44100 -b 16 -c 2 "$E2E_WORK/tone16.wav" synth 6 sine 3445 vol 0.5
check_file "16-bit stereo at 44.1 kHz" "$E2E_WORK/tone16.wav"
sox -n -r 48000 -b 24 -c 1 "$E2E_WORK/tone24.wav" synth 6 sine 3445 vol 0.5
check_file "24-bit mono at 48 kHz, resampled" "$E2E_WORK/tone24.wav"
sox "$E2E_WORK/tone16.wav" "$E2E_WORK/tone.flac"
check_file "FLAC" "$E2E_WORK/tone.flac"
sox "$E2E_WORK/tone16.wav" "$E2E_WORK/tone.ogg"
check_file "Ogg Vorbis" "$E2E_WORK/tone.ogg"
ffmpeg -nostdin -loglevel error -i "$E2E_WORK/tone16.wav" -c:a libmp3lame "$E2E_WORK/tone.mp3"
check_file "MP3" "$E2E_WORK/tone.mp3"
# Looped: the decoder is opened again on the output's thread at each end, so
# a 1 s FLAC is heard for most of the 4 s recorded.
sox -n -r 44100 -c 2 "$E2E_WORK/short.flac" synth 1 sine 3445 vol 0.5
run_program 60 wine "$app/Korvanta.exe" "/input=$(winepath -w "$E2E_WORK/short.flac" 2>/dev/null)" /loop=1
if wid=$(find_window Korvanta 60); then
    timeout 4 parec -d sink_a.monitor --raw --rate=44100 --channels=1 --format=s16le >"$E2E_WORK/looped.raw"
    close_window "$wid"
    wait_program 30
    loud=$(python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(d) // 2), d)
print(sum(1 for i in range(0, len(s) - 440, 441) if max(abs(v) for v in s[i:i + 441]) > 4000))' "$E2E_WORK/looped.raw")
    check "a 1 s FLAC looped: the tone heard in $loud of the 400 10-ms blocks recorded" [ "$loud" -ge 250 ]
else
    fail "a 1 s FLAC looped: window appears"
fi

# Errors: the reason on standard error and a non-zero exit.
check_error() { # check_error LABEL TEXT SWITCHES...
    local label=$1 text=$2
    shift 2
    timeout 60 wine "$app/Korvanta.exe" "$@" >/dev/null 2>"$E2E_WORK/error.err"
    local code=$?
    local said
    said=$(tr -d '\r' <"$E2E_WORK/error.err" | grep -v "^[0-9a-f]*:\(fixme\|err\|warn\)" | head -3)
    log "$label: $said"
    check_all "$label: non-zero exit and the reason" '[ "$code" != 0 ] && [ "$code" != 124 ]' \
        'grep -qF -- "$text" <<<"$said"'
}
check_error "/render to a video" "the Windows program renders PNG folders only" \
    "/input=$(winepath -w "$E2E_WORK/tone16.wav" 2>/dev/null)" /render=out.mp4
e2e_finish
