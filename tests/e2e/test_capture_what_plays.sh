#!/bin/bash
# What the Linux program records when nobody chose a source: on a desktop whose
# default source is a microphone, the monitor of the server's default sink
# (what plays), named in a message; it follows the default sink when that
# changes, and a source chosen by "Mixer" in Config.ini stays chosen. Under
# PulseAudio, then under PipeWire's PulseAudio service.
# E2E_UPDATE_REFERENCES=1 writes the reference crops of the messages instead.
. "$(dirname "$0")/lib.sh"

REFERENCES=$E2E_REPO/tests/e2e/references/capture
MESSAGE_AREA=320x90+0+410 # the lower left corner, where messages stack
# Where references are cut, right of the bars a 1 kHz or 440 Hz tone raises
# over the first letters: the newest of the five start-up messages, and a
# message alone once those have faded.
NEWEST_MESSAGE=200x14+66+429
ONLY_MESSAGE=200x14+66+481
MENU_AREA=250x270+550+115 # the right-aligned menu column

probe=$E2E_LINUX_BUILD/tests/capture_probe
[ -x "$probe" ] || { fail "capture_probe is built"; e2e_finish; }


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

# all_checks SERVER: the whole sequence against the sound server running now.
all_checks() {
    local S=$1 out moved app wid shot bar start elapsed
    make_tone "$E2E_WORK/1k.wav" 1000 30 0.2
    make_tone "$E2E_WORK/440.wav" 440 30 0.2
    play_tone speakers "$E2E_WORK/1k.wav"
    play_tone headphones "$E2E_WORK/440.wav"

    # --- the frame tick alone: how soon a default-sink change reaches the peak --

    # at lines: "at SECONDS LEFT RIGHT LEVEL", timed from the run.
    # A null sink's first block after the server started lasts two seconds.
    out=$(timeout 30 "$probe" measure 2.5 run "$(default_sink_command headphones)" watch 2.5 2>&1)
    log "$S: probe said: $(grep -v '^at ' <<<"$out" | tr '\n' ';')"
    check "$S: the probe records the speakers' monitor first" \
        [ "$(grep -m1 '^in-use ' <<<"$out")" = "in-use Monitor of Speakers" ]
    check "$S: 1 kHz peaks in bin 11-12 before the change ($(grep '^peak ' <<<"$out"))" \
        grep -Eq '^peak 1[12] 1[12]$' <<<"$out"
    # The first report from which on both channels stay at 440 Hz (bin 5).
    moved=$(awk '$1 == "at" { if ($3 == 5 && $4 == 5) { if (t == "") t = $2 } else t = "" } END { print (t == "" ? -1 : t) }' <<<"$out")
    log "$S: 440 Hz peak after the default sink changed: ${moved} s"
    check "$S: the peak moves to bin 5 within 1 s of the change (${moved} s)" \
        awk -v t="$moved" 'BEGIN { exit !(t >= 0 && t <= 1.0) }'
    check "$S: the probe says it records the headphones' monitor now" \
        grep -qx "in-use Monitor of Headphones" <<<"$out"
    set_default_sink speakers

    # --- the program's first start ----------------------------------------------

    app=$E2E_WORK/app_$S
    install_program "$app"
    run_program 120 "$app/korvanta"
    wid=$(find_window Korvanta 20) || { fail "$S: window appears"; program_stderr; return; }
    wait_until 10 recording_from speakers.monitor
    check "$S: first start records the default sink's monitor, not the default source" recording_from speakers.monitor
    sleep 1.5 # the message has typed itself out
    shot=$E2E_WORK/first_start_$S.png
    screenshot "$wid" "$shot"
    keep_artifact "$shot"
    bar=$(peak_bar "$shot")
    check "$S: the 1 kHz tone's bar stands out (bar $bar, expected 5)" near "$bar" 5
    check "$S: a message names the monitor of the speakers" shows_message monitor_of_speakers "$shot" "$NEWEST_MESSAGE"

    sleep 3 # the start-up messages fade, so the next one stands alone
    start=$(date +%s.%N)
    set_default_sink headphones
    bar=-
    while ! near "$bar" 2; do
        screenshot "$wid" "$E2E_WORK/followed_$S.png"
        elapsed=$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { printf "%.2f", n - s }')
        bar=$(peak_bar "$E2E_WORK/followed_$S.png")
        awk -v e="$elapsed" 'BEGIN { exit !(e > 5) }' && break
    done
    keep_artifact "$E2E_WORK/followed_$S.png"
    check "$S: after set-default-sink the 440 Hz bar leads within 2 s (bar $bar after $elapsed s)" \
        awk -v e="$elapsed" -v ok="$(near "$bar" 2 && echo 1)" 'BEGIN { exit !(ok == 1 && e <= 2) }'
    check "$S: the program records the headphones' monitor" recording_from headphones.monitor
    sleep 1 # typed out
    screenshot "$wid" "$E2E_WORK/followed_$S.png"
    check "$S: a message names the monitor of the headphones" \
        shows_message monitor_of_headphones "$E2E_WORK/followed_$S.png" "$ONLY_MESSAGE"
    close_window "$wid"
    wait_program 15
    check "$S: the program exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

    # --- a source chosen in Config.ini stays ----------------------------------------

    set_default_sink speakers
    printf '[Main]\nMixer=Microphone\n' >"$app/Config.ini"
    run_program 120 "$app/korvanta"
    wid=$(find_window Korvanta 20) || { fail "$S: window appears with Mixer=Microphone"; program_stderr; return; }
    wait_until 10 recording_from microphone
    check "$S: Mixer=Microphone records the microphone" recording_from microphone
    sleep 1.5
    shot=$E2E_WORK/chosen_$S.png
    screenshot "$wid" "$shot"
    keep_artifact "$shot"
    check "$S: a message names the microphone" shows_message microphone "$shot" "$NEWEST_MESSAGE"
    check "$S: the silent microphone raises no bar ($(peak_bar "$shot"))" [ "$(peak_bar "$shot")" = - ]
    set_default_sink headphones
    sleep 2
    screenshot "$wid" "$shot"
    check "$S: after a default-sink change it still records the microphone" recording_from microphone
    check "$S: and still no bar stands out ($(peak_bar "$shot"))" [ "$(peak_bar "$shot")" = - ]
    # Main menu, past "visualizations", "color presets" and "options" to
    # "capture source": its list opens with "Microphone", the third entry,
    # highlighted.
    send_keys "$wid" Return Down Down Down Return
    sleep 1
    screenshot "$wid" "$shot"
    convert "$shot" -crop "$MENU_AREA" +repage "$E2E_WORK/menu.png"
    if [ "${E2E_UPDATE_REFERENCES:-0}" = 1 ]; then
        cp "$E2E_WORK/menu.png" "$REFERENCES/menu_on_microphone.png"
        log "reference menu_on_microphone written"
    fi
    check "$S: the capture source menu opens on the microphone" \
        matches_reference "$E2E_WORK/menu.png" "$REFERENCES/menu_on_microphone.png" 8 60
    close_window "$wid"
    wait_program 15
    check "$S: the program exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
    check "$S: nothing on stderr: '$(program_stderr | head -3)'" [ ! -s "$E2E_WORK/program.err" ]
}

start_xvfb 1280x1024 || exit 1
start_pulse desktop || exit 1
all_checks pulseaudio
if start_pipewire; then
    all_checks pipewire
else
    fail "pipewire-pulse starts"
fi

e2e_finish
