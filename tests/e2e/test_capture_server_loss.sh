#!/bin/bash
# Capture that survives the sound server: the Linux program, recording a tone,
# keeps drawing through the server being killed and through the recorded
# sink's module being unloaded, says "|no signal|" meanwhile, shows no error,
# and records the tone again once the server or the sink is back. Run with the
# normal build and with the AddressSanitizer build of the program under
# PulseAudio, then with the normal build under PipeWire's PulseAudio service.
# E2E_UPDATE_REFERENCES=1 writes the "|no signal|" reference instead.
. "$(dirname "$0")/lib.sh"

REFERENCES=$E2E_REPO/tests/e2e/references/capture
STATUS_CENTRE=300x16+250+3 # the view's name, or "|no signal|", in the status line
TIMER="690 3 110 16"       # X Y W H of the running timer, redrawn every frame
ASAN_BUILD=${E2E_ASAN_BUILD:-$E2E_REPO/build/asan}

probe=$E2E_LINUX_BUILD/tests/capture_probe
[ -x "$probe" ] || { fail "capture_probe is built"; e2e_finish; }

start_xvfb 1280x1024 || exit 1
start_pulse desktop || exit 1
make_tone "$E2E_WORK/1k.wav" 1000 30 0.2

seconds_since() { awk -v s="$1" -v n="$(date +%s.%N)" 'BEGIN { printf "%.2f", n - s }'; }
at_most() { awk -v v="$1" -v limit="$2" 'BEGIN { exit !(v >= 0 && v <= limit) }'; }

# A null sink's first block after it appeared lasts two seconds, whatever
# records it; the tone starts after that, as music would on a real device.
settle_sink() { sleep 2.2; }

# bar_returns LABEL: plays the tone into the speakers and waits for its bar.
bar_returns() {
    play_tone speakers "$E2E_WORK/1k.wav"
    local start bar=- elapsed
    start=$(date +%s.%N)
    while [ "$bar" != 5 ]; do
        screenshot "$wid" "$E2E_WORK/back.png"
        elapsed=$(seconds_since "$start")
        bar=$(peak_bar "$E2E_WORK/back.png")
        at_most "$elapsed" 5 || break
    done
    log "$1: bar $bar $elapsed s after the tone started"
    check_all "$1: the tone's bar is back within 2 s (bar $bar after $elapsed s)" \
        '[ "$bar" = 5 ]' 'at_most "$elapsed" 2'
}

# survives LABEL: while nothing can be recorded the program keeps drawing
# frames, warns of silence, raises no error box and keeps running.
survives() {
    local k shots=() warned=0 narrowest= width best=9999
    sleep 1.8 # the warning needs 50 frame units of silence
    for k in 1 2 3 4 5 6 7 8; do
        screenshot "$wid" "$E2E_WORK/lost_$k.png"
        shots+=("$E2E_WORK/lost_$k.png")
        if [ "${E2E_UPDATE_REFERENCES:-0}" = 1 ]; then
            # The warning is the narrower of the two texts the status blinks.
            convert "$E2E_WORK/lost_$k.png" -crop "$STATUS_CENTRE" +repage -trim +repage "$E2E_WORK/status_$k.png"
            width=$(identify -format %w "$E2E_WORK/status_$k.png")
            [ "$width" -lt "$best" ] && best=$width narrowest=$E2E_WORK/status_$k.png
        elif shows_picture "$E2E_WORK/lost_$k.png" "$REFERENCES/no_signal.png" "$STATUS_CENTRE"; then
            warned=1
        fi
        sleep 0.25
    done
    keep_artifact "${shots[0]}"
    if [ "${E2E_UPDATE_REFERENCES:-0}" = 1 ]; then
        mkdir -p "$REFERENCES"
        cp "$narrowest" "$REFERENCES/no_signal.png"
        log "reference no_signal written"
        warned=1
    fi
    check "$1: the status line says |no signal|" [ "$warned" = 1 ]
    check "$1: frames keep coming (the timer moves)" region_differs "${shots[0]}" "${shots[7]}" $TIMER
    check "$1: no bar is left standing ($(peak_bar "${shots[7]}"))" [ "$(peak_bar "${shots[7]}")" = - ]
    check "$1: no error box" [ "$(count_windows Error)" = 0 ]
    check "$1: the program still runs" kill -0 "$PROGRAM_PID"
}

# run_through LABEL PROGRAM: the whole sequence with one build of the program.
run_through() {
    local label=$1 app=$E2E_WORK/$1
    install_program "$app"
    cp "$2" "$app/korvanta"
    play_tone speakers "$E2E_WORK/1k.wav"
    local player=$LAST_PLAYER
    run_program 180 "$app/korvanta"
    wid=$(find_window Korvanta 60) || { fail "$label: window appears"; program_stderr | tail -5; return; }
    wait_until 20 recording_from speakers.monitor
    sleep 1.5
    screenshot "$wid" "$E2E_WORK/before.png"
    check "$label: the tone's bar stands before the server goes ($(peak_bar "$E2E_WORK/before.png"))" \
        [ "$(peak_bar "$E2E_WORK/before.png")" = 5 ]

    kill_pulse
    stop_tone "$player"
    survives "$label: server killed"
    launch_pulse
    local start
    start=$(date +%s.%N)
    wait_until 5 recording_from speakers.monitor
    local reconnected
    reconnected=$(seconds_since "$start")
    log "$label: recording again $reconnected s after the server was back"
    check_all "$label: records the speakers' monitor within 1 s of the server's return ($reconnected s)" \
        'recording_from speakers.monitor' 'at_most "$reconnected" 1'
    settle_sink
    bar_returns "$label: server restarted"

    # The player stops with its sink, as a headset's player would.
    stop_tone "$LAST_PLAYER"
    local module
    module=$(pactl list short modules | awk '$2 == "module-null-sink" && /sink_name=speakers / { print $1 }')
    pactl unload-module "$module"
    wait_until 5 recording_from headphones.monitor
    check "$label: with the speakers gone it records the new default sink's monitor" \
        recording_from headphones.monitor
    survives "$label: sink unloaded"
    pactl load-module module-null-sink sink_name=speakers sink_properties=device.description=Speakers >/dev/null
    keep_awake speakers
    start=$(date +%s.%N)
    wait_until 5 recording_from speakers.monitor
    reconnected=$(seconds_since "$start")
    check_all "$label: back on the speakers' monitor within 1 s of the sink's return ($reconnected s)" \
        'recording_from speakers.monitor' 'at_most "$reconnected" 1'
    settle_sink
    bar_returns "$label: sink loaded again"

    stop_tone "$LAST_PLAYER"
    close_window "$wid"
    wait_program 30
    check "$label: closing exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
    check "$label: nothing on stderr: '$(program_stderr | head -5)'" [ ! -s "$E2E_WORK/program.err" ]
}

# --- the choice rule when a chosen source goes and comes back (frame tick alone) --

sleep 2.2 # the sinks' first block
speakers_module() { pactl list short modules | awk '$2 == "module-null-sink" && /sink_name=speakers / { print $1 }'; }
out=$(timeout 30 "$probe" select "Monitor of Speakers" measure 0.5 \
    run "pactl unload-module $(speakers_module)" watch 1 \
    run "pactl load-module module-null-sink sink_name=speakers sink_properties=device.description=Speakers; pactl set-default-sink headphones" \
    watch 1 2>&1)
log "probe said: $(grep -v '^at ' <<<"$out" | tr '\n' ';')"
check "the chosen speakers' monitor, gone, gives way to the default sink's, then comes back" \
    [ "$(sed -n 's/^in-use \(..*\)/\1/p' <<<"$out" | tr '\n' ';')" = "Monitor of Speakers;Monitor of Headphones;Monitor of Speakers;" ]
pactl set-default-sink speakers
keep_awake speakers
sleep 2.2

run_through linux "$E2E_LINUX_BUILD/korvanta"
if [ -x "$ASAN_BUILD/korvanta" ]; then
    # Mesa and the X libraries keep memory to the end; leaks are not this test's business.
    export ASAN_OPTIONS=detect_leaks=0
    run_through asan "$ASAN_BUILD/korvanta"
    unset ASAN_OPTIONS
else
    fail "the AddressSanitizer build of the program exists ($ASAN_BUILD/korvanta)"
fi
# PipeWire restarted as a desktop restarts it: all three daemons at once.
if start_pipewire; then
    sleep 2.2 # the sinks' first block
    run_through pipewire "$E2E_LINUX_BUILD/korvanta"
else
    fail "pipewire-pulse starts"
fi

e2e_finish
