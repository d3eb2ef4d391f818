#!/bin/bash
# A real sine played into the sound server shows up in Power Spectrum as the
# tallest bar at the sine's frequency, and the peak moves with the frequency:
# the Linux program, then the Windows program under Wine.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

# check_peak LABEL FREQUENCY EXPECTED_BAR: plays the sine and checks the picture.
check_peak() {
    local tone=$E2E_WORK/tone_$2.wav shot=$E2E_WORK/sine_$1_$2.png
    [ -f "$tone" ] || make_tone "$tone" "$2" 4 0.1
    play_tone sink_a "$tone"
    sleep 3
    screenshot "$wid" "$shot"
    # Stop the loop; the running play ends with its 4-second file.
    kill "$LAST_PLAYER" 2>/dev/null
    sleep 1.5
    check_peak_bar "$1: $2 Hz" "$shot" "$3"
}

# check_program LABEL COMMAND...: starts the program and checks two sines.
check_program() {
    local label=$1
    shift
    run_program 120 "$@"
    wid=$(find_window Korvanta 60) || { fail "$label: window appears"; program_stderr | tail -5; return; }
    pass "$label: window appears"
    sleep 4 # the start-up message has left the lower left corner
    # Bar j shows bins 2j + 1 and 2j + 2, 86.13 Hz apart.
    check_peak "$label" 3445 19  # bin 40
    check_peak "$label" 12920 74 # bin 150
    close_window "$wid"
    wait_program 30
}

check_program linux "$app/korvanta"

start_wine
install_program "$E2E_WORK/win" win32
check_program wine wine "$E2E_WORK/win/Korvanta.exe"

e2e_finish
