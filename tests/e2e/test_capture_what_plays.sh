#!/bin/bash
# What the Linux program records when nobody chose a source: on a desktop whose
# default source is a microphone, the monitor of the server's default sink
# (what plays), named in a message; it follows the default sink when that
# changes, and a source chosen by "Mixer" in Config.ini stays chosen.
# E2E_UPDATE_REFERENCES=1 writes the reference crops of the messages instead.
. "$(dirname "$0")/lib.sh"

REFERENCES=$E2E_REPO/tests/e2e/references/capture
MESSAGE_AREA=320x90+0+410 # the lower left corner, where messages stack
# Where references are cut, right of the bars a 1 kHz or 440 Hz tone raises
# over the first letters: the newest of the five start-up messages, and a
# message alone once those have faded.
NEWEST_MESSAGE=200x14+66+429
ONLY_MESSAGE=200x14+66+481

probe=$E2E_LINUX_BUILD/tests/capture_probe
[ -x "$probe" ] || { fail "capture_probe is built"; e2e_finish; }

start_xvfb 1280x1024 || exit 1
start_pulse desktop || exit 1
make_tone "$E2E_WORK/1k.wav" 1000 30 0.2
make_tone "$E2E_WORK/440.wav" 440 30 0.2
play_tone speakers "$E2E_WORK/1k.wav"
play_tone headphones "$E2E_WORK/440.wav"

# shows_message NAME SHOT GEOMETRY: the message's reference appears in the
# message area (with the update switch the reference is cut from GEOMETRY of
# SHOT instead, trimmed to the text).
shows_message() {
    if [ "${E2E_UPDATE_REFERENCES:-0}" = 1 ]; then
        mkdir -p "$REFERENCES"
        convert "$2" -crop "$3" +repage -trim +repage "$REFERENCES/$1.png"
        log "reference $1 written"
        return 0
    fi
    shows_picture "$2" "$REFERENCES/$1.png" "$MESSAGE_AREA"
}

near() { [ "$1" != - ] && [ "$(($1 - $2))" -ge -1 ] && [ "$(($1 - $2))" -le 1 ]; }

# --- the frame tick alone: how soon a default-sink change reaches the peak --

# at lines: "at SECONDS LEFT RIGHT LEVEL", timed from the run.
# A null sink's first block after the server started lasts two seconds.
out=$(timeout 30 "$probe" measure 2.5 run "$(default_sink_command headphones)" watch 2.5 2>&1)
log "probe said: $(grep -v '^at ' <<<"$out" | tr '\n' ';')"
check "the probe records the speakers' monitor first" \
    [ "$(grep -m1 '^in-use ' <<<"$out")" = "in-use Monitor of Speakers" ]
check "1 kHz peaks in bin 11-12 before the change ($(grep '^peak ' <<<"$out"))" \
    grep -Eq '^peak 1[12] 1[12]$' <<<"$out"
# The first report from which on both channels stay at 440 Hz (bin 5).
moved=$(awk '$1 == "at" { if ($3 == 5 && $4 == 5) { if (t == "") t = $2 } else t = "" } END { print (t == "" ? -1 : t) }' <<<"$out")
log "440 Hz peak after the default sink changed: ${moved} s"
check "the peak moves to bin 5 within 1 s of the change (${moved} s)" \
    awk -v t="$moved" 'BEGIN { exit !(t >= 0 && t <= 1.0) }'
check "the probe says it records the headphones' monitor now" \
    grep -qx "in-use Monitor of Headphones" <<<"$out"
set_default_sink speakers

# --- the program's first start ----------------------------------------------

app=$E2E_WORK/app
install_program "$app"
run_program 120 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
wait_until 10 recording_from speakers.monitor
check "first start records the default sink's monitor, not the default source" recording_from speakers.monitor
sleep 1.5 # the message has typed itself out
shot=$E2E_WORK/first_start.png
screenshot "$wid" "$shot"
keep_artifact "$shot"
bar=$(peak_bar "$shot")
check "the 1 kHz tone's bar stands out (bar $bar, expected 5)" near "$bar" 5
check "a message names the monitor of the speakers" shows_message monitor_of_speakers "$shot" "$NEWEST_MESSAGE"

sleep 3 # the start-up messages fade, so the next one stands alone
set_default_sink headphones
start=$(date +%s.%N)
bar=-
while ! near "$bar" 2; do
    screenshot "$wid" "$E2E_WORK/followed.png"
    elapsed=$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { printf "%.2f", n - s }')
    bar=$(peak_bar "$E2E_WORK/followed.png")
    awk -v e="$elapsed" 'BEGIN { exit !(e > 5) }' && break
done
keep_artifact "$E2E_WORK/followed.png"
check "after set-default-sink the 440 Hz bar leads within 2 s (bar $bar after $elapsed s)" \
    awk -v e="$elapsed" -v ok="$(near "$bar" 2 && echo 1)" 'BEGIN { exit !(ok == 1 && e <= 2) }'
check "the program records the headphones' monitor" recording_from headphones.monitor
sleep 1 # typed out
screenshot "$wid" "$E2E_WORK/followed.png"
check "a message names the monitor of the headphones" \
    shows_message monitor_of_headphones "$E2E_WORK/followed.png" "$ONLY_MESSAGE"
close_window "$wid"
wait_program 15
check "the program exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

# --- a source chosen in Config.ini stays ----------------------------------------

set_default_sink speakers
printf '[Main]\nMixer=Microphone\n' >"$app/Config.ini"
run_program 120 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears with Mixer=Microphone"; program_stderr; e2e_finish; }
wait_until 10 recording_from microphone
check "Mixer=Microphone records the microphone" recording_from microphone
sleep 1.5
shot=$E2E_WORK/chosen.png
screenshot "$wid" "$shot"
keep_artifact "$shot"
check "a message names the microphone" shows_message microphone "$shot" "$NEWEST_MESSAGE"
check "the silent microphone raises no bar ($(peak_bar "$shot"))" [ "$(peak_bar "$shot")" = - ]
set_default_sink headphones
sleep 2
screenshot "$wid" "$shot"
check "after a default-sink change it still records the microphone" recording_from microphone
check "and still no bar stands out ($(peak_bar "$shot"))" [ "$(peak_bar "$shot")" = - ]
close_window "$wid"
wait_program 15
check "the program exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
check "nothing on stderr: '$(program_stderr | head -3)'" [ ! -s "$E2E_WORK/program.err" ]

e2e_finish
