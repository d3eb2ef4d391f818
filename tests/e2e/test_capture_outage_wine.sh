#!/bin/bash
# The Windows capture survives the sound server under Wine: the server is
# killed while a tone plays and started again. Wine's DirectSound position
# then stands still without an error, which the program takes for a lost
# device: it records silence meanwhile (nothing named as in use), reopens the
# same choice once the server is back, and the tone returns, all without
# holding up the frame tick. Run for the default device and for a chosen
# monitor.
. "$(dirname "$0")/lib.sh"

REFERENCES=$E2E_REPO/tests/e2e/references/capture_wine
MESSAGE_AREA=320x90+0+410 # the lower left corner, where messages stack

start_capture_probe
make_tone "$E2E_WORK/1k.wav" 1000 60 0.5
play_tone sink_a "$E2E_WORK/1k.wav"
start_wine

# The probe marks the start of its watch clock by running this (Wine starts
# a Unix program without waiting for it).
mark=$E2E_WORK/mark.sh
printf '#!/bin/sh\ndate +%%s.%%N >"%s/mark.txt"\n' "$E2E_WORK" >"$mark"
chmod +x "$mark"
now() { date +%s.%N; }
since_mark() { awk -v t="$1" -v m="$(cat "$E2E_WORK/mark.txt")" 'BEGIN { printf "%.3f", t - m }'; }

# outage LABEL [select NAME]: kill the server 3 s into the watch, start it
# again 2 s later, and check what the probe saw.
outage() {
    local label=$1 out=$E2E_WORK/$1.txt
    shift
    rm -f "$E2E_WORK/mark.txt"
    timeout 90 wine "$probe" "$@" watch 2 run "Z:${mark//\//\\}" watch 14 >"$E2E_WORK/raw.txt" 2>/dev/null &
    local wine_pid=$!
    wait_until 60 test -s "$E2E_WORK/mark.txt" || { fail "$label: the probe starts its watch"; return; }
    sleep 3
    local killed
    killed=$(since_mark "$(now)")
    kill_pulse
    sleep 2
    launch_pulse || { fail "$label: the server starts again"; return; }
    play_tone sink_a "$E2E_WORK/1k.wav"
    local back
    back=$(since_mark "$(now)")
    wait "$wine_pid"
    local code=$?
    tr -d '\r' <"$E2E_WORK/raw.txt" >"$out"
    log "$label: server killed at ${killed} s, back with the tone at ${back} s"
    log "$label: $(awk '$1 != "at" || NR % 10 == 0' "$out" | tr '\n' ';')"
    check "$label: the probe runs to its end (exit $code)" [ "$code" = 0 ]
    # Silence while the server is away: the level drops and nothing is in use.
    local quiet returned
    quiet=$(awk -v a="$killed" -v b="$back" '$1 == "at" && $2 > a + 1.5 && $2 < b { n++; if ($5 > 0.01) loud++ }
        END { print n + 0, loud + 0 }' "$out")
    check_all "$label: silence meanwhile (frames, loud: $quiet)" "[ '${quiet#* }' = 0 ]" "[ '${quiet% *}' -gt 0 ]"
    check "$label: nothing is named as in use meanwhile" grep -qx "in-use " "$out"
    # Reopening happens in the frame tick: no tick may stall it (reports come every 50 ms).
    local gap
    gap=$(awk '$1 == "ran" { p = 0; g = 0; next } $1 == "at" { if (p && $2 - p > g) g = $2 - p; p = $2 }
        END { print g + 0 }' "$out")
    check "$label: the frame tick never waits (longest gap between reports ${gap} s)" \
        awk -v g="$gap" 'BEGIN { exit !(g < 0.2) }'
    returned=$(awk -v b="$back" '$1 == "at" && $2 > b && $3 >= 11 && $3 <= 12 && $5 > 0.4 { print $2 - b; exit }' "$out")
    log "$label: the tone came back ${returned:-never} s after the server"
    # Wine's first data on a new stream takes 0.9-2 s of the allowance (about
    # 2.0 s in all here; the rest is room for a loaded machine).
    check "$label: the tone is back within 4 s" awk -v r="${returned:-99}" 'BEGIN { exit !(r <= 4) }'
}

outage default
check "default: the default device is named again" [ "$(last_in_use "$E2E_WORK/default.txt")" = "in-use PulseAudio" ]
outage chosen select "Monitor of Sink_A"
check "chosen: the chosen monitor is named again" \
    [ "$(last_in_use "$E2E_WORK/chosen.txt")" = "in-use Monitor of Sink_A" ]

# The program itself: it names what it records, keeps drawing through the
# outage, shows no error box, and once the server is back the tone's bar
# returns and the source is named again. The tone sits right of the messages.
kill_pulse
launch_pulse || fail "program: the server starts"
make_tone "$E2E_WORK/high.wav" 10336 60 0.1 # bin 120: bar 59 of Power Spectrum
play_tone sink_a "$E2E_WORK/high.wav"
app=$E2E_WORK/app
install_program "$app" win32
cd "$app" || exit 1
run_program 120 wine Korvanta.exe
wid=$(find_window Korvanta 60) || { fail "program: window appears"; program_stderr | tail -5; e2e_finish; }
sleep 1.5
screenshot "$wid" "$E2E_WORK/start.png"
check "program: the start-up message names PulseAudio, the default device" \
    shows_picture "$E2E_WORK/start.png" "$REFERENCES/pulseaudio.png" "$MESSAGE_AREA"
wait_for_bar "$wid" "$E2E_WORK/before.png" 59 8
check_peak_bar "program: before the outage" "$E2E_WORK/before.png" 59
kill_pulse
sleep 3
screenshot "$wid" "$E2E_WORK/during1.png"
sleep 0.5
screenshot "$wid" "$E2E_WORK/during2.png"
check_all "program: still running and drawing without the server, no error box" \
    'kill -0 "$PROGRAM_PID"' \
    '[ -z "$(xdotool search --name "^Error\$" 2>/dev/null)" ]' \
    'region_differs "$E2E_WORK/during1.png" "$E2E_WORK/during2.png" 0 0 800 30'
launch_pulse || fail "program: the server starts again"
play_tone sink_a "$E2E_WORK/high.wav"
sleep 1.5
screenshot "$wid" "$E2E_WORK/back.png"
check "program: a message names PulseAudio again" \
    shows_picture "$E2E_WORK/back.png" "$REFERENCES/pulseaudio.png" "$MESSAGE_AREA"
wait_for_bar "$wid" "$E2E_WORK/after.png" 59 6
check_peak_bar "program: the tone is back after the server" "$E2E_WORK/after.png" 59
close_window "$wid"
wait_program 30
check "program: ends with 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
