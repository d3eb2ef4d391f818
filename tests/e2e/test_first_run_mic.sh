#!/bin/bash
# A real first run on a desktop whose default input is a microphone, not a
# monitor: no Config.ini or Presets.ini beside the program, the system default
# source a plain source. The program records what plays (the default sink's
# monitor) rather than that source, draws, leaves the default alone and quits
# cleanly.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse mic || exit 1
default_source() { pactl info | sed -n 's/^Default Source: //p'; }
check "the default source is the microphone (is $(default_source))" [ "$(default_source)" = mic ]

app=$E2E_WORK/app
install_program "$app"
run_program 60 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }

monitor=$(pactl list short sources | awk '$2 == "sink_a.monitor" { print $1 }')
# source-output lines: index, source index, client, driver, sample spec.
recording_from_monitor() {
    local sources
    sources=$(pactl list short source-outputs | awk '{ print $2 }' | sort -u)
    [ -n "$sources" ] && [ "$sources" = "$monitor" ]
}
wait_until 10 recording_from_monitor
check "the program records the default sink's monitor (source $monitor; outputs: $(pactl list short source-outputs | tr '\t\n' ' ;'))" \
    recording_from_monitor

sleep 1
shot=$E2E_WORK/first_run.png
screenshot "$wid" "$shot"
keep_artifact "$shot"
# Silence still draws the view's frame and the status line over black.
colours=$(convert "$shot" -format %k info:)
check "the window shows a picture ($colours colours)" [ "${colours:-0}" -gt 2 ]
check "the default source is still the microphone" [ "$(default_source)" = mic ]

close_window "$wid"
wait_program 10
check "closing exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
check "nothing on stderr: '$(program_stderr)'" [ ! -s "$E2E_WORK/program.err" ]
check "a first run writes no Config.ini" [ ! -e "$app/Config.ini" ]
e2e_finish
