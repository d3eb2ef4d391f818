#!/bin/bash
# Offline rendering of a sound file: a 10-second WAV (1 kHz for 5 s, then
# 440 Hz) to a folder of PNG frames and to a video, the same bytes on every
# run and on one processor, and a one-line message with no partial frame for
# each kind of bad input or output.
. "$(dirname "$0")/lib.sh"

program=$E2E_LINUX_BUILD/korvanta
work=$E2E_WORK
make_tone "$work/a.wav" 1000 5
make_tone "$work/b.wav" 440 5
sox "$work/a.wav" "$work/b.wav" "$work/two.wav"

render() { # render OUT [SWITCHES...]: exit code in RENDER_EXIT, stderr in $work/render.err
    local out=$1
    shift
    timeout 300 "$program" /input="$work/two.wav" /render="$out" "$@" 2>"$work/render.err"
    RENDER_EXIT=$?
}

# tallest_bar FILE.png WIDTH HEIGHT: the index of the tallest Power Spectrum bar.
# The view draws 126 bars of (WIDTH - 44) / 126 pixels from x = 22 up from
# y = HEIGHT - 30, each one pixel narrower than its pitch; a bar is told from
# the background by comparing its middle column with the gap after it, row by
# row upward.
tallest_bar() {
    convert "$1" -depth 8 rgb:- | python3 -c '
import sys
w, h = int(sys.argv[1]), int(sys.argv[2])
data = sys.stdin.buffer.read()
pitch, base = (w - 44) // 126, h - 30
def px(x, y):
    i = (y * w + x) * 3
    return data[i:i + 3]
heights = []
for j in range(126):
    bar, gap = 22 + pitch * j + (pitch - 1) // 2, 22 + pitch * j + pitch - 1
    y = base - 1
    while y > 25 and max(abs(a - b) for a, b in zip(px(bar, y), px(gap, y))) > 24:
        y -= 1
    heights.append(base - 1 - y)
print(heights.index(max(heights)))
' "$2" "$3"
}

# expected_bar FREQUENCY: bar j shows bins 2j + 1 and 2j + 2 of a 512-point
# transform at 44100 Hz; the bar of the bin nearest the frequency.
expected_bar() { python3 -c "import sys; f = float(sys.argv[1]); print((round(f * 512 / 44100) - 1) // 2)" "$1"; }

# --- a folder of frames ------------------------------------------------------------
render "$work/frames" "/visualization=Power Spectrum"
count=$(find "$work/frames" -name '*.png' | wc -l)
check_all "render to a folder: exit 0, 600 frames, nothing else, nothing on stderr (no terminal)" \
    '[ "$RENDER_EXIT" = 0 ]' '[ "$count" = 600 ]' '[ ! -s "$work/render.err" ]' \
    '[ -f "$work/frames/000000.png" ] && [ -f "$work/frames/000599.png" ]' \
    '[ "$(ls -A "$work/frames" | wc -l)" = 600 ]'
for probe in "150 1000" "450 440"; do
    set -- $probe
    frame=$(printf '%s/frames/%06d.png' "$work" "$1")
    got=$(tallest_bar "$frame" 800 500)
    want=$(expected_bar "$2")
    check "frame $1: the tallest bar is the $2 Hz bar $want (got $got)" [ "$got" = "$want" ]
done
size=$(identify -format '%wx%h' "$work/frames/000300.png")
check "frames are 800x500 (got $size)" [ "$size" = 800x500 ]

render "$work/again" "/visualization=POWER spectrum"
check "a second render gives the same bytes" diff -rq "$work/frames" "$work/again"
rm -rf "$work/again"
timeout 300 taskset -c 0 "$program" /input="$work/two.wav" /render="$work/single" "/visualization=Power Spectrum"
check "one processor gives the same bytes as all of them" diff -rq "$work/frames" "$work/single"
rm -rf "$work/single"

# Every view, and /blur, which keeps the view's last picture: the same bytes
# on one processor as on all of them.
sox -n -r 44100 -b 16 -c 2 "$work/sweep.wav" synth 3 sine 200-5000 vol 0.4
differing=""
for view in "Amoeba Scope" "Digital Analyzer Redesigned" "Double Scope" "Lazy Spectrum A" "Lazy Spectrum B" \
    "Power Spectrum" "Scope" "Vu Meter" "Scope /blur=1"; do
    rm -rf "$work/all" "$work/one"
    set -- "/visualization=${view% /*}"
    [ "${view#* /}" != "$view" ] && [ "${view##*/}" = blur=1 ] && set -- "$@" /blur=1
    timeout 120 "$program" /input="$work/sweep.wav" /render="$work/all" /size=320x200 "$@" 2>/dev/null
    timeout 120 taskset -c 0 "$program" /input="$work/sweep.wav" /render="$work/one" /size=320x200 "$@" 2>/dev/null
    [ "$(ls "$work/all" 2>/dev/null | wc -l)" = 180 ] && diff -rq "$work/all" "$work/one" >/dev/null ||
        differing="$differing [$view]"
done
rm -rf "$work/all" "$work/one"
check "every view and /blur: 180 frames, the same bytes on one processor as on all${differing:+ (not:$differing)}" \
    [ -z "$differing" ]

# Another size and rate: the bars follow the layout, the frame count the rate.
render "$work/small" "/visualization=Power Spectrum" /size=400x300 /fps=30
count=$(find "$work/small" -name '*.png' | wc -l)
got=$(tallest_bar "$work/small/000225.png" 400 300)
check_all "400x300 at 30 fps: 300 frames, 440 Hz bar tallest at 7.5 s (got $got)" \
    '[ "$RENDER_EXIT" = 0 ]' '[ "$count" = 300 ]' '[ "$got" = "$(expected_bar 440)" ]' \
    '[ "$(identify -format %wx%h "$work/small/000000.png")" = 400x300 ]'
rm -rf "$work/small"

# On a terminal a progress line is rewritten in place, ending at 100 %.
script -qfec "$program /input=$work/two.wav /render=$work/tty /size=200x100 /fps=10" /dev/null >"$work/tty.txt"
last=$(tr '\r' '\n' <"$work/tty.txt" | grep -a "rendering:" | tail -n 1)
check "a terminal shows the progress: percent, frames per second, time left ($last)" \
    grep -qE "^rendering: 100%  [0-9.]+ fps  0 s left" <<<"$last"
rm -rf "$work/tty"

# The view and preset switches, in any case, win over Config.ini: a program
# folder whose Config.ini asks for Scope and Default, and a green preset whose
# background gradient is clear, so the empty middle shows the background.
app=$work/app
install_program "$app"
printf '[Main]\r\nVisualization=Scope\r\nPreset=Default\r\n' >"$app/Config.ini"
printf '[Green]\r\nid=Test Green\r\nbackground=0 0.5 0\r\nbackgroundtl=0 0 0 0\r\nbackgroundtr=0 0 0 0\r\nbackgroundbr=0 0 0 0\r\nbackgroundbl=0 0 0 0\r\n' >"$app/Presets.ini"
program_in() { timeout 300 "$app/korvanta" /input="$work/two.wav" /render="$1" /size=400x250 /fps=10 "${@:2}" 2>/dev/null; }
program_in "$work/chosen" "/visualization=power SPECTRUM" "/preset=TEST green"
program_in "$work/configured"
got=$(tallest_bar "$work/chosen/000025.png" 400 250)
check_all "/visualization and /preset over Config.ini: Power Spectrum's 1 kHz bar ($got), green background" \
    '[ "$got" = "$(expected_bar 1000)" ]' 'color_near "$work/chosen/000025.png" 200 60 0 128 0 2' \
    '! cmp -s "$work/chosen/000025.png" "$work/configured/000025.png"'
rm -rf "$work/chosen" "$work/configured"

# --- a video -----------------------------------------------------------------------
render "$work/out.mp4" "/visualization=Power Spectrum"
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$work/out.mp4")
rate=$(ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of csv=p=0 "$work/out.mp4")
audio=$(ffprobe -v error -select_streams a -show_entries stream=index -of csv=p=0 "$work/out.mp4" | wc -l)
seconds=$(ffprobe -v error -select_streams a:0 -show_entries stream=duration -of csv=p=0 "$work/out.mp4")
check_all "render to out.mp4: 600 frames (got $frames) at 60 fps ($rate), one audio stream ($audio) of 10 s ($seconds)" \
    '[ "$RENDER_EXIT" = 0 ]' '[ "$frames" = 600 ]' '[ "$rate" = 60/1 ]' '[ "$audio" = 1 ]' \
    'python3 -c "import sys; sys.exit(abs(float(sys.argv[1]) - 10) > 0.05)" "$seconds"'
render "$work/out.webm" "/visualization=Power Spectrum" /size=320x200 /fps=10
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$work/out.webm")
check_all "render to out.webm: 100 frames (got $frames)" '[ "$RENDER_EXIT" = 0 ]' '[ "$frames" = 100 ]'

# Without the ffmpeg program on the path: a clear message, no video.
env PATH=/nonexistent "$program" /input="$work/two.wav" /render="$work/none.mp4" 2>"$work/render.err"
RENDER_EXIT=$?
check_all "no ffmpeg: one line naming the video and ffmpeg, no file" \
    '[ "$RENDER_EXIT" != 0 ]' '[ "$(wc -l <"$work/render.err")" = 1 ]' \
    'grep -q "none.mp4: .*ffmpeg" "$work/render.err"' '[ ! -e "$work/none.mp4" ]'

# --- errors --------------------------------------------------------------------------
echo "hello, not a sound" >"$work/text.wav"
head -c 100000 "$work/two.wav" >"$work/short.wav"
touch "$work/plain-file"

# expect_error LABEL NAME_IN_MESSAGE OUT SWITCHES...: non-zero, one line on
# stderr naming the file, and no frame in OUT.
expect_error() {
    local label=$1 name=$2 out=$3
    shift 3
    timeout 60 "$program" "$@" 2>"$work/error.err" >/dev/null
    local code=$?
    log "$label: $(head -c 200 "$work/error.err")"
    check_all "$label: non-zero exit, one line naming $name, no frame" \
        '[ "$code" != 0 ] && [ "$code" != 124 ]' '[ "$(wc -l <"$work/error.err")" = 1 ]' \
        'grep -qF -- "$name" "$work/error.err"' \
        '[ -z "$(find "$out" -type f 2>/dev/null)" ]'
}
expect_error "missing file" missing.wav "$work/e1" /input="$work/missing.wav" /render="$work/e1"
expect_error "text file named .wav" text.wav "$work/e2" /input="$work/text.wav" /render="$work/e2"
expect_error "truncated WAV" short.wav "$work/e3" /input="$work/short.wav" /render="$work/e3"
expect_error "unwritable output" plain-file/out "$work/plain-file/out" \
    /input="$work/two.wav" /render="$work/plain-file/out"
expect_error "/render without /input" /input "$work/e5" /render="$work/e5"
expect_error "unknown view" "No Such View" "$work/e6" /input="$work/two.wav" /render="$work/e6" \
    "/visualization=No Such View"

# A full disk (a small tmpfs, where mounting is allowed): the render stops with
# the reason and takes its frames and the folder it made away again.
mkdir -p "$work/full"
if mount -t tmpfs -o size=2m tmpfs "$work/full" 2>/dev/null; then
    render "$work/full/frames" "/visualization=Power Spectrum"
    check_all "full disk: non-zero, one line with the reason, nothing left" \
        '[ "$RENDER_EXIT" != 0 ]' '[ "$(wc -l <"$work/render.err")" = 1 ]' \
        'grep -q "No space left" "$work/render.err"' '[ -z "$(ls -A "$work/full")" ]'
    umount "$work/full"
else
    log "full disk: tmpfs cannot be mounted here, not checked"
fi

e2e_finish
