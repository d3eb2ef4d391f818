#!/bin/bash
# /render=DIR in the Windows program under Wine: the same PNG frames as the
# Linux program (one encoder and one zlib on both: equal pixels give equal
# bytes), the same folder rules, and a clear answer for videos. The two C
# runtimes' float maths may round a view's colour one level apart at a few
# pixels of a frame; that much is allowed and logged, nothing more.
. "$(dirname "$0")/lib.sh"

start_xvfb 1024x768 || exit 1
start_wine
app=$E2E_WORK/app
install_program "$app" win32
work=$E2E_WORK
# Without dither, so every run renders the same samples.
sox -D -n -r 44100 -b 16 -c 2 "$work/tone.wav" synth 2 sine 1000 vol 0.5
sox -D -n -r 44100 -b 16 -c 2 "$work/sweep.wav" synth 2 sine 200-5000 vol 0.4
win() { winepath -w "$1" 2>/dev/null; }
# The sweep through each of the Windows program's other decoders too.
sox "$work/sweep.wav" "$work/sweep.flac"
sox "$work/sweep.wav" "$work/sweep.ogg"
ffmpeg -nostdin -loglevel error -i "$work/sweep.wav" "$work/sweep.mp3"

render_wine() { # render_wine OUT SWITCHES...: exit code in RENDER_EXIT, stderr in render.err
    local out=$1
    shift
    timeout 120 wine "$app/Korvanta.exe" "/render=$(win "$out")" "$@" 2>"$work/render.err.raw" >/dev/null
    RENDER_EXIT=$?
    tr -d '\r' <"$work/render.err.raw" | grep -v "^[0-9a-f]*:\(fixme\|err\|warn\)" >"$work/render.err"
}

for case in "tone.wav|Power Spectrum" "sweep.wav|Scope" "sweep.flac|Scope" "sweep.ogg|Scope" "sweep.mp3|Scope"; do
    file=${case%%|*} view=${case#*|}
    rm -rf "$work/linux" "$work/windows"
    timeout 120 "$E2E_LINUX_BUILD/korvanta" /input="$work/$file" /render="$work/linux" "/visualization=$view" \
        /size=320x200 /fps=30 2>/dev/null
    render_wine "$work/windows" "/input=$(win "$work/$file")" "/visualization=$view" /size=320x200 /fps=30
    # frames, frames with equal pixels, of those with equal bytes, the largest
    # channel difference, the most pixels differing in one frame
    read -r frames equal same worst most < <(python3 -c '
import os, subprocess, sys
def rgb(name):
    return subprocess.run(["convert", name, "-depth", "8", "rgb:-"], capture_output=True).stdout
names = sorted(os.listdir(sys.argv[1]))
equal = same_bytes = worst = most = 0
for n in names:
    a, b = os.path.join(sys.argv[1], n), os.path.join(sys.argv[2], n)
    if not os.path.exists(b):
        continue
    pa, pb = rgb(a), rgb(b)
    if pa == pb:
        equal += 1
        same_bytes += open(a, "rb").read() == open(b, "rb").read()
        continue
    d = [abs(x - y) for x, y in zip(pa, pb)] if len(pa) == len(pb) else [255]
    worst = max(worst, max(d))
    most = max(most, sum(1 for i in range(0, len(d), 3) if max(d[i:i + 3]) > 0))
print(len(names), equal, same_bytes, worst, most)' "$work/linux" "$work/windows")
    check_all "$file as $view: $frames frames, $equal with the Linux program's pixels and bytes ($same), the rest within $worst level at $most pixels at most" \
        '[ "$RENDER_EXIT" = 0 ]' '[ "$frames" = 60 ]' '[ "$(ls "$work/windows" | wc -l)" = 60 ]' \
        '[ "$equal" = "$same" ]' '[ "$worst" -le 1 ]' '[ "$most" -le 640 ]' '[ "$equal" -ge 30 ]'
done

render_wine "$work/windows" "/input=$(win "$work/tone.wav")"
check_all "a folder that holds frames: refused, naming /overwrite=1, the frames kept" \
    '[ "$RENDER_EXIT" = 1 ]' 'grep -q "/overwrite=1" "$work/render.err"' '[ "$(ls "$work/windows" | wc -l)" = 60 ]'
render_wine "$work/windows" "/input=$(win "$work/tone.wav")" /overwrite=1 /size=320x200 /fps=10
check_all "/overwrite=1: the 20 new frames only" \
    '[ "$RENDER_EXIT" = 0 ]' '[ "$(ls "$work/windows" | wc -l)" = 20 ]'

render_wine "$work/out.mp4" "/input=$(win "$work/tone.wav")"
check_all "a video: exit 1, the message names PNG folders and the Linux program, no file" \
    '[ "$RENDER_EXIT" = 1 ]' 'grep -q "PNG folders.*Linux program" "$work/render.err"' '[ ! -e "$work/out.mp4" ]'
e2e_finish
