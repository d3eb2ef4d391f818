#!/bin/bash
# What the Windows program records under Wine when nobody chose a source, on a
# desktop whose default input is a microphone: loopback is refused there, so
# it records the default output's monitor ("Monitor of Speakers") and names
# it; a source chosen by name still records its own sink; when the default
# output changes (as winecfg changes it) the picture follows to the new
# output's monitor.
. "$(dirname "$0")/lib.sh"

# The Linux program's crops of the same messages: the text is drawn alike.
REFERENCES=$E2E_REPO/tests/e2e/references/capture
MESSAGE_AREA=320x90+0+410 # the lower left corner, where messages stack

start_capture_probe desktop
# Power Spectrum bar j shows bins 2j + 1 and 2j + 2 (86.13 Hz each): 1 kHz
# lies in bins 11 and 12 (bar 5), 440 Hz in bin 5 (bar 2).
make_tone "$E2E_WORK/1k.wav" 1000 30 0.2
make_tone "$E2E_WORK/440.wav" 440 30 0.2
play_tone speakers "$E2E_WORK/1k.wav"
play_tone headphones "$E2E_WORK/440.wav"
start_wine

# The probe's first listing makes Wine write its endpoints into the registry.
run_capture_probe list
# output_id NAME: Wine's id of the render endpoint of that name.
output_id() {
    timeout 30 wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\MMDevices\Audio\Render' /s 2>/dev/null |
        tr -d '\r' | awk -v name="$1" '
            /^HKEY_/ { key = $0; sub(/.*\\Render\\/, "", key); sub(/\\.*/, "", key) }
            $1 == "{A45C254E-DF1C-4EFD-8020-67D146A850E0},2" && $3 == name { print "{0.0.0.00000000}." key; exit }'
}
# set_default_output NAME: Wine's default output, as winecfg sets it.
set_default_output() {
    timeout 30 wine reg add 'HKCU\Software\Wine\Drivers\winepulse.drv' /v DefaultOutput /d "$(output_id "$1")" /f \
        >/dev/null 2>&1
}
speakers=$(output_id Speakers)
check "Wine lists the speakers as an output (${speakers:-none})" [ -n "$speakers" ]
set_default_output Speakers

run_capture_probe measure 3 select "Monitor of Headphones" measure 3
check "start-up names the speakers' monitor as in use" \
    [ "$(grep -m1 '^in-use' "$E2E_WORK/probe.txt")" = "in-use Monitor of Speakers" ]
check "and records the 1 kHz tone (peak bins $(grep -m1 '^peak' "$E2E_WORK/probe.txt"))" \
    grep -Eqx -m1 'peak 1[12] 1[12]' "$E2E_WORK/probe.txt"
check_probe_selection "Monitor of Headphones" "the 440 Hz tone" 5

app=$E2E_WORK/app
install_program "$app" win32
cd "$app" || exit 1
run_program 120 wine Korvanta.exe
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
wait_for_bar "$wid" "$E2E_WORK/first.png" 5 10
check_peak_bar "first start, the 1 kHz tone on the default output" "$E2E_WORK/first.png" 5
check "the program records the speakers' monitor, not the microphone" recording_from speakers.monitor
check "a message names the speakers' monitor" \
    shows_picture "$E2E_WORK/first.png" "$REFERENCES/monitor_of_speakers.png" "$MESSAGE_AREA"

set_default_output Headphones
# The message comes with the switch and is gone a few seconds later, while the
# bars may follow later still: the screen is watched for it from the switch on.
start=$(date +%s.%N)
seen=
for ((i = 0; i < 40; i++)); do
    screenshot "$wid" "$E2E_WORK/message.png"
    if shows_picture "$E2E_WORK/message.png" "$REFERENCES/monitor_of_headphones.png" "$MESSAGE_AREA"; then
        seen=$(awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
        break
    fi
    sleep 0.25
done
[ -n "$seen" ] || keep_artifact "$E2E_WORK/message.png"
check "a message names the headphones' monitor (after ${seen:-more than 10} s)" [ -n "$seen" ]
wait_for_bar "$wid" "$E2E_WORK/followed.png" 2 10
sleep 1.5 # the bars settle
screenshot "$wid" "$E2E_WORK/followed.png"
check_peak_bar "after the default output moved to the headphones" "$E2E_WORK/followed.png" 2
check "the program records the headphones' monitor" recording_from headphones.monitor


close_window "$wid"
wait_program 30
check "the program ends with 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
