#!/bin/bash
# The automatic gain with real sound through the sound server, in Power
# Spectrum: with /autogain=1 hiss at -66 dBFS leaves the bars dark, and a
# -40 dBFS sine rises to near the height a -6 dBFS one gives; without it the
# quiet sine stays far lower. Linux (the switch winning over Config.ini), then
# the quiet sine under Wine (turned on by Config.ini).
. "$(dirname "$0")/lib.sh"

# power_height FILE: the tallest Power Spectrum bar's height.
power_height() {
    local bar height median
    read -r bar height median < <(bars_peak "$1")
    echo "$height"
}

# tone_height SOUND SECONDS: plays the file for a while, prints the tallest bar.
tone_height() {
    local shot=$E2E_WORK/power_$(basename "$1" .wav)_$RANDOM.png
    play_tone sink_a "$1"
    sleep "$2"
    screenshot "$wid" "$shot"
    stop_tone "$LAST_PLAYER"
    power_height "$shot"
}

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

# 3445 Hz: bin 40, Power Spectrum bar 19. 0.01 is -40 dBFS, 0.5 is -6 dBFS.
make_tone "$E2E_WORK/quiet.wav" 3445 8 0.01
make_tone "$E2E_WORK/loud.wav" 3445 4 0.5
sox -n -r 44100 -b 16 -c 2 "$E2E_WORK/hiss.wav" synth 4 whitenoise vol 0.0005 2>/dev/null # -66 dBFS

run_program 120 "$app/korvanta"
wid=$(find_window Korvanta 60) || fail "window without /autogain appears"
sleep 2
fixed_quiet=$(tone_height "$E2E_WORK/quiet.wav" 3)
fixed_loud=$(tone_height "$E2E_WORK/loud.wav" 2)
close_window "$wid"
wait_program 30
check "without /autogain the -40 dBFS sine stands far below the -6 dBFS one ($fixed_quiet px, $fixed_loud px)" \
    [ "$((fixed_quiet * 2))" -lt "$fixed_loud" ]

# The switch wins over a Config.ini that says no.
printf '[Main]\r\nAuto Gain=False\r\n' >"$app/Config.ini"
run_program 120 "$app/korvanta" /autogain=1
wid=$(find_window Korvanta 60) || fail "window with /autogain=1 appears"
sleep 4 # the start-up messages have left the bars the hiss is measured on
hiss=$(tone_height "$E2E_WORK/hiss.wav" 2)
auto_quiet=$(tone_height "$E2E_WORK/quiet.wav" 5)
auto_loud=$(tone_height "$E2E_WORK/loud.wav" 2)
close_window "$wid"
wait_program 30
check "with /autogain=1 hiss at -66 dBFS leaves the bars dark (tallest $hiss px)" [ "$hiss" -le 20 ]
check "with /autogain=1 the -40 dBFS sine rises near the -6 dBFS one ($auto_quiet px, $auto_loud px)" \
    [ "$((auto_quiet + 30))" -ge "$auto_loud" ]

start_wine
install_program "$E2E_WORK/win" win32
# Here Config.ini alone turns it on.
printf '[Main]\r\nAuto Gain=True\r\n' >"$E2E_WORK/win/Config.ini"
run_program 120 wine "$E2E_WORK/win/Korvanta.exe"
wid=$(find_window Korvanta 60) || fail "Wine: window with Auto Gain=True appears"
sleep 2
wine_quiet=$(tone_height "$E2E_WORK/quiet.wav" 5)
close_window "$wid"
wait_program 30
check "Wine, Config.ini's Auto Gain=True: the -40 dBFS sine rises near the -6 dBFS one on Linux ($wine_quiet px, $auto_loud px)" \
    [ "$((wine_quiet + 30))" -ge "$auto_loud" ]

e2e_finish
