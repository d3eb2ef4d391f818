#!/bin/bash
# Choosing through the menus, with real key presses: a colour preset out of
# three (the built-in one and two from Presets.ini) and a capture source out of
# the sound server's two. The picture shows the chosen preset's background; the
# server moves the program's stream, and only it, to the chosen source.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1

app=$E2E_WORK/app
install_program "$app"
printf '[Ocean]\nbackground=0 0 1\n\n[Ember]\nbackground=1 0 0\n' >"$app/Presets.ini"
run_program 90 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
sleep 1

# background_is R G B: a pixel right of the bars and below the menu column.
background_is() {
    screenshot "$wid" "$E2E_WORK/shot.png"
    color_near "$E2E_WORK/shot.png" 790 470 "$1" "$2" "$3" 6
}
shown() { pixel "$E2E_WORK/shot.png" 790 470; }

# The main menu opens on "visualizations"; one down is "color presets", whose
# list opens on the preset in use: "Default", then "Ocean", then "Ember".
send_keys "$wid" Return Down Return
sleep 0.5
send_keys "$wid" Down Down Return
wait_until 5 background_is 255 0 0
check "the third preset, Ember, is shown (got $(shown))" background_is 255 0 0
send_keys "$wid" Up Return
wait_until 5 background_is 0 0 255
check "one up, Ocean, is shown (got $(shown))" background_is 0 0 255

# source_of_stream: the server's index of the source the program records from.
source_of_stream() { pactl list short source-outputs | awk '{ print $2 }'; }
index_of() { pactl list short sources | awk -v name="$1" '$2 == name { print $1 }'; }
check "the program records the default sink's monitor at first (source $(source_of_stream))" \
    [ "$(source_of_stream)" = "$(index_of sink_a.monitor)" ]

# Back to the main menu, which keeps "color presets" selected; two down is
# "capture source", whose list opens on the source in use.
send_keys "$wid" BackSpace Down Down Return
sleep 0.5
send_keys "$wid" Down Return
moved() { [ "$(source_of_stream)" = "$(index_of sink_b.monitor)" ]; }
wait_until 5 moved
check "the second source, Sink_B's monitor, is recorded (source $(source_of_stream))" moved
check "the system default source is unchanged" \
    [ "$(pactl info | sed -n 's/^Default Source: //p')" = sink_a.monitor ]
check "the preset is still Ocean (got $(background_is 0 0 255; shown))" background_is 0 0 255

close_window "$wid"
wait_program 10
check "closing exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
