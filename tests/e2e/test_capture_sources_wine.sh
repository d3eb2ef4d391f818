#!/bin/bash
# What plays, recorded by the Windows program under Wine: the sound server's
# monitors are capture sources (DirectSound lists them; Wine's mixer has no
# lines), loopback of the outputs fails under Wine 8 and start-up falls back
# to the default capture device. A monitor chosen by "Mixer=" in Config.ini
# and one chosen in the capture-source menu record their own sink's tone, and
# a message names each.
. "$(dirname "$0")/lib.sh"

# Crops of the messages as the Windows program draws them under Wine.
REFERENCES=$E2E_REPO/tests/e2e/references/capture_wine
MESSAGE_AREA=320x90+0+410 # the lower left corner, where messages stack

start_capture_probe
# Bar j of Power Spectrum shows bins 2j + 1 and 2j + 2, 86.13 Hz apart; both
# bars stand right of the messages in the lower left corner.
make_tone "$E2E_WORK/a.wav" 10336 30 0.1 # bin 120, bar 59
make_tone "$E2E_WORK/b.wav" 15073 30 0.1 # bin 175, bar 87
play_tone sink_a "$E2E_WORK/a.wav"
play_tone sink_b "$E2E_WORK/b.wav"
start_wine

# The probe: the list, what start-up records, and a monitor chosen by name.
run_capture_probe list measure 2 select "Monitor of Sink_B" measure 2
check_all "the list holds the monitors and no playback entry" \
    'grep -qx "source [0-9]* Monitor of Sink_A" "$E2E_WORK/probe.txt"' \
    'grep -qx "source [0-9]* Monitor of Sink_B" "$E2E_WORK/probe.txt"' \
    '! grep -q "^source [0-9]* playback: " "$E2E_WORK/probe.txt"' \
    '! grep -q "^error" "$E2E_WORK/probe.txt"'
# Loopback fails, so start-up records the default device (Wine's "PulseAudio",
# which follows the server's default source, sink_a's monitor) and says so.
check "start-up records the default device, sink_a's monitor (peak bin $(field "$E2E_WORK/probe.txt" peak 1))" \
    [ "$(field "$E2E_WORK/probe.txt" peak 1)" = 120 ]
check "it names the default device as in use" [ "$(grep -m1 '^in-use' "$E2E_WORK/probe.txt")" = "in-use PulseAudio" ]
check_probe_selection "Monitor of Sink_B" "sink_b's tone" 175

app=$E2E_WORK/app
install_program "$app" win32
printf '[Main]\r\nMixer=Monitor of Sink_B\r\n' >"$app/Config.ini"
cd "$app" || exit 1
run_program 120 wine Korvanta.exe
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
sleep 1.5
screenshot "$wid" "$E2E_WORK/start.png"
check "the start-up message names Monitor of Sink_B" \
    shows_picture "$E2E_WORK/start.png" "$REFERENCES/monitor_of_sink_b.png" "$MESSAGE_AREA"
wait_for_bar "$wid" "$E2E_WORK/config.png" 87 8
check_peak_bar "Mixer=Monitor of Sink_B in Config.ini" "$E2E_WORK/config.png" 87

sleep 4 # the start-up messages fade, so only a new one can name a source

# Main menu, three steps down to "capture source": it opens on the source in use.
send_keys "$wid" Return Down Down Down Return
sleep 1.5
screenshot "$wid" "$E2E_WORK/menu_open.png"
check "the capture-source menu opens on Monitor of Sink_B, the source in use" \
    shows_picture "$E2E_WORK/menu_open.png" "$REFERENCES/menu_on_sink_b.png" 300x200+500+180
# The list is sorted, so the first entry is "Monitor of Sink_A".
send_keys "$wid" Up Up Up Up Up Up Return BackSpace
sleep 0.5
screenshot "$wid" "$E2E_WORK/chosen.png"
check_all "a message names Monitor of Sink_A (and not Sink_B)" \
    'shows_picture "$E2E_WORK/chosen.png" "$REFERENCES/monitor_of_sink_a.png" "$MESSAGE_AREA"' \
    '! shows_picture "$E2E_WORK/chosen.png" "$REFERENCES/monitor_of_sink_b.png" "$MESSAGE_AREA"'
wait_for_bar "$wid" "$E2E_WORK/menu.png" 59 8
check_peak_bar "\"Monitor of Sink_A\" chosen in the menu" "$E2E_WORK/menu.png" 59

close_window "$wid"
wait_program 30
check "the program ends with 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
