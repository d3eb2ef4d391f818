#!/bin/bash
# /render=DIR in the Windows program under Wine: the same PNG frames as the
# Linux program, byte for byte (one encoder and one zlib on both), the same
# folder rules, and a clear answer for videos.
. "$(dirname "$0")/lib.sh"

start_xvfb 1024x768 || exit 1
start_wine
app=$E2E_WORK/app
install_program "$app" win32
work=$E2E_WORK
make_tone "$work/tone.wav" 1000 2
sox -n -r 44100 -b 16 -c 2 "$work/sweep.wav" synth 2 sine 200-5000 vol 0.4
win() { winepath -w "$1" 2>/dev/null; }

render_wine() { # render_wine OUT SWITCHES...: exit code in RENDER_EXIT, stderr in render.err
    local out=$1
    shift
    timeout 120 wine "$app/Korvanta.exe" "/render=$(win "$out")" "$@" 2>"$work/render.err.raw" >/dev/null
    RENDER_EXIT=$?
    tr -d '\r' <"$work/render.err.raw" | grep -v "^[0-9a-f]*:\(fixme\|err\|warn\)" >"$work/render.err"
}

for case in "tone.wav|Power Spectrum" "sweep.wav|Scope"; do
    file=${case%%|*} view=${case#*|}
    rm -rf "$work/linux" "$work/windows"
    timeout 120 "$E2E_LINUX_BUILD/korvanta" /input="$work/$file" /render="$work/linux" "/visualization=$view" \
        /size=320x200 /fps=30 2>/dev/null
    render_wine "$work/windows" "/input=$(win "$work/$file")" "/visualization=$view" /size=320x200 /fps=30
    check_all "$file as $view: the Windows program writes the Linux program's 60 frames, byte for byte" \
        '[ "$RENDER_EXIT" = 0 ]' '[ "$(ls "$work/windows" | wc -l)" = 60 ]' 'diff -rq "$work/linux" "$work/windows"'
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
