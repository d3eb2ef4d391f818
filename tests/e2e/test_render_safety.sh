#!/bin/bash
# Renders that lose nothing, on real file systems: a link at the output's
# name is replaced, not written through; a full disk, a stop signal or an
# unknown extension leaves nothing under the output's name and no encoder
# running; a folder of old frames is refused, or emptied of its frames with
# /overwrite=1; frame 0 shows the steady view; videos are the same bytes on
# every run.
. "$(dirname "$0")/lib.sh"

program=$E2E_LINUX_BUILD/korvanta
work=$E2E_WORK
cd "$work" || exit 1
make_tone "$work/tone.wav" 1000 3
make_tone "$work/long.wav" 440 60
sox -n -r 44100 -b 16 -c 2 "$work/silence.wav" trim 0 2

render() { # render OUT SWITCHES...: exit code in RENDER_EXIT, stderr in render.err
    local out=$1
    shift
    timeout 120 "$program" /render="$out" "$@" 2>"$work/render.err"
    RENDER_EXIT=$?
}
video_frames() {
    ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"
}
one_line() { [ "$(wc -l <"$work/render.err")" = 1 ]; }
no_partial() { [ -z "$(find "$1" -maxdepth 1 -name '.*partial*' -o -maxdepth 1 -name '.*.part')" ]; }

# --- a link at the output's name ----------------------------------------------------
printf 'an older video\n' >"$work/target.mp4"
cp "$work/target.mp4" "$work/target.copy"
ln -s target.mp4 "$work/link.mp4"
render "$work/link.mp4" /input="$work/tone.wav" /size=320x200 /fps=10
check_all "render to a link: exit 0, the link's target byte-identical, a video of 30 frames in the link's place" \
    '[ "$RENDER_EXIT" = 0 ]' 'cmp -s "$work/target.mp4" "$work/target.copy"' '[ ! -L "$work/link.mp4" ]' \
    '[ "$(video_frames "$work/link.mp4")" = 30 ]' 'no_partial "$work"'

# --- a full disk ---------------------------------------------------------------------
mkdir "$work/full"
check "a 256 KiB tmpfs is mounted for the full-disk cases" mount -t tmpfs -o size=256k tmpfs "$work/full"
for out in v.mp4 v.webm v.mkv frames; do
    render "$work/full/$out" /input="$work/long.wav" /size=320x200
    check_all "full disk, $out: exit 1, one line with the reason, nothing left ($(head -c 160 render.err))" \
        '[ "$RENDER_EXIT" = 1 ]' one_line 'grep -q "No space left on device" "$work/render.err"' \
        '[ -z "$(ls -A "$work/full")" ]'
done
umount "$work/full"

# --- stop signals and a killed encoder -------------------------------------------------
# interrupt OUT FILE COMMAND...: renders the long file to OUT, runs COMMAND once
# FILE is written (the encoder's hidden video, a frame); the exit code in CODE,
# STARTED 0 when FILE appeared, ENCODERS the processes naming FILE just before
# COMMAND. An older video at OUT is kept in OUT.copy.
interrupt() {
    local out=$1 file=$2
    shift 2
    [ "${out%.mp4}" != "$out" ] && printf 'the video before\n' >"$out" && cp "$out" "$out.copy"
    "$program" /input="$work/long.wav" /render="$out" 2>"$work/render.err" &
    local pid=$!
    track $pid
    wait_until 20 test -s "$file"
    STARTED=$?
    ENCODERS=$(pgrep -f -- "$file" | wc -l) # ffmpeg names the hidden video on its command line
    "$@" $pid
    wait $pid
    CODE=$?
    sleep 0.2
}
# The older output stays as it was and no ffmpeg of this render is left.
for signal in TERM INT HUP; do
    interrupt "$work/stopped.mp4" "$work/.stopped.partial.mp4" kill -s $signal
    number=$(kill -l $signal)
    check_all "SIG$signal mid-render: exit $((128 + number)) ($CODE), one line, the old video untouched, no encoder" \
        '[ "$STARTED" = 0 ]' '[ "$ENCODERS" = 1 ]' '[ "$CODE" = $((128 + number)) ]' one_line \
        'grep -q "stopped by SIG$signal" "$work/render.err"' 'cmp -s "$work/stopped.mp4" "$work/stopped.mp4.copy"' \
        'no_partial "$work"' '! pgrep -f -- "$work/.stopped.partial.mp4" >/dev/null'
done
interrupt "$work/stopped-frames" "$work/stopped-frames/000010.png" kill -TERM
check_all "SIGTERM mid-render to a new folder: exit 143 ($CODE), the folder and its frames gone" \
    '[ "$STARTED" = 0 ]' '[ "$CODE" = 143 ]' '[ ! -e "$work/stopped-frames" ]'
# ffmpeg killed: its signal is the reason.
kill_encoder() { pkill -KILL -f -- "$work/.killed.partial.mp4"; }
interrupt "$work/killed.mp4" "$work/.killed.partial.mp4" kill_encoder
check_all "ffmpeg killed mid-render: exit 1 ($CODE), one line naming the signal, the old video untouched" \
    '[ "$STARTED" = 0 ]' '[ "$CODE" = 1 ]' one_line 'grep -q "ffmpeg was stopped by signal 9" "$work/render.err"' \
    'cmp -s "$work/killed.mp4" "$work/killed.mp4.copy"' 'no_partial "$work"'

# --- an encoder that fails quietly -------------------------------------------------------
# An encoder that reports success for a file short of frames (what a full
# disk did to an earlier ffmpeg): the frames are counted in the file itself.
mkdir "$work/bin"
cat >"$work/bin/ffmpeg" <<'SCRIPT'
#!/bin/bash
args=("$@")
out=${args[-1]}
unset 'args[-1]'
/usr/bin/ffmpeg "${args[@]}" -frames:v 12 "$out"
cat >/dev/null
exit 0
SCRIPT
chmod +x "$work/bin/ffmpeg"
PATH=$work/bin:$PATH render "$work/short.mp4" /input="$work/tone.wav" /size=320x200 /fps=10
check_all "an encoder that says it succeeded with 12 of 30 frames: exit 1, one line with the counts, no video" \
    '[ "$RENDER_EXIT" = 1 ]' one_line 'grep -q "holds 12 of 30 frames" "$work/render.err"' \
    '[ ! -e "$work/short.mp4" ]' 'no_partial "$work"'

# --- a folder of old frames --------------------------------------------------------------
mkdir "$work/old"
for i in $(seq 0 99); do printf 'old frame %d\n' "$i" >"$(printf '%s/old/%06d.png' "$work" "$i")"; done
printf 'keep me\n' >"$work/old/notes.txt"
render "$work/old" /input="$work/tone.wav" /size=320x200 /fps=10
check_all "a folder that holds files: exit 1, one line naming /overwrite=1, the 101 files untouched" \
    '[ "$RENDER_EXIT" = 1 ]' one_line 'grep -q "/overwrite=1" "$work/render.err"' \
    '[ "$(ls -A "$work/old" | wc -l)" = 101 ]' 'grep -q "old frame 50" "$work/old/000050.png"'
render "$work/old" /input="$work/tone.wav" /size=320x200 /fps=10 /overwrite=1
old=$(grep -l "old frame" "$work"/old/*.png | wc -l)
check_all "/overwrite=1: exit 0, frames 000000-000029 of this render only ($old old), notes.txt kept" \
    '[ "$RENDER_EXIT" = 0 ]' '[ "$old" = 0 ]' '[ "$(ls "$work/old" | grep -c "^[0-9]\{6\}\.png$")" = 30 ]' \
    '[ -f "$work/old/000029.png" ] && [ ! -e "$work/old/000030.png" ]' \
    'grep -q "keep me" "$work/old/notes.txt"'

# --- outputs this program does not write -----------------------------------------------
render "$work/out.gif" /input="$work/tone.wav"
check_all "/render=out.gif: exit 1, one line naming the supported outputs, nothing made" \
    '[ "$RENDER_EXIT" = 1 ]' one_line 'grep -q "folder for PNG frames.*\.mp4, \.webm or \.mkv" "$work/render.err"' \
    '[ ! -e "$work/out.gif" ]'

# --- frame 0 -------------------------------------------------------------------------------
# Silence: every frame shows the same picture but for the clock at the top
# right. Frame 0 has neither transition nor start-up message: it equals frame
# 19 outside the clock, and the middle is the Default preset's background.
render "$work/quiet" /input="$work/silence.wav" "/visualization=Power Spectrum" /fps=10
differing=$(python3 -c '
import subprocess, sys
def rgb(name):
    return subprocess.run(["convert", name, "-depth", "8", "rgb:-"], capture_output=True).stdout
a, b = rgb(sys.argv[1]), rgb(sys.argv[2])
w, h = 800, 500
print(sum(a[3 * i:3 * i + 3] != b[3 * i:3 * i + 3] for i in range(w * h) if not (i % w >= 680 and i // w < 20)))
print(*a[3 * (250 * w + 400):3 * (250 * w + 400) + 3])' "$work/quiet/000000.png" "$work/quiet/000019.png")
check_all "frame 0 is the steady view: $(head -n 1 <<<"$differing") pixels differ from frame 19 outside the clock, middle $(tail -n 1 <<<"$differing")" \
    '[ "$RENDER_EXIT" = 0 ]' '[ "$(head -n 1 <<<"$differing")" = 0 ]' '[ "$(tail -n 1 <<<"$differing")" = "21 0 23" ]'

# --- the same bytes on every run -------------------------------------------------------
render "$work/a.mp4" /input="$work/tone.wav" /size=320x200
render "$work/b.mp4" /input="$work/tone.wav" /size=320x200
check_all "two renders of one file to .mp4: the same bytes, 180 frames" \
    '[ "$RENDER_EXIT" = 0 ]' 'cmp -s "$work/a.mp4" "$work/b.mp4"' '[ "$(video_frames "$work/a.mp4")" = 180 ]'

e2e_finish
