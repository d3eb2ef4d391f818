#!/bin/sh
# render_file.sh [BUILD_DIR]: offline rendering of a 60-second file at 800x500
# and 60 fps to PNG frames, Power Spectrum and Digital Analyzer Redesigned, on
# every processor and on two (farm-bench --pin 0,1). Real time is 60 s of wall.
set -eu
build=${1:-build/linux}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A sweep and then pink noise: bars and segments move all the time.
sox -n -r 44100 -b 16 -c 2 "$work/sweep.wav" synth 30 sine 300-3000 vol 0.5
sox -n -r 44100 -b 16 -c 2 "$work/noise.wav" synth 30 pinknoise vol 0.3
sox "$work/sweep.wav" "$work/noise.wav" "$work/song.wav"
uptime
for view in "Power Spectrum" "Digital Analyzer Redesigned"; do
    for pin in "" "0,1"; do
        echo "== $view${pin:+, pinned to $pin}"
        farm-bench -n 3 --warmup 0 --timeout 900 ${pin:+--pin "$pin"} -- \
            sh -c "rm -rf '$work/frames' && '$build/korvanta' '/input=$work/song.wav' '/render=$work/frames' '/visualization=$view'" |
            grep -E "pinned|wall|cpu"
        uptime
    done
done
