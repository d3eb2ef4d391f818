#!/bin/bash
# What a new user tries first on the Linux program: --help and --version (with
# no display and no sound server), an unknown switch, quitting with Esc, Enter,
# backing out with a second Esc, and Alt+Enter in and out of full screen.
. "$(dirname "$0")/lib.sh"

app=$E2E_WORK/app
install_program "$app"

# No X server, no sound server: the answers come before either is needed.
for switch in --help -h /? /help; do
    (unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER; timeout 10 "$app/korvanta" "$switch" \
        >"$E2E_WORK/help.out" 2>"$E2E_WORK/help.err")
    code=$?
    check "$switch exits 0 without a display (got $code)" [ "$code" = 0 ]
    check "$switch prints the usage on stdout" grep -q "^Usage: korvanta " "$E2E_WORK/help.out"
    check_all "$switch lists the switches with their defaults" \
        "grep -q '^  /vsync=0  *default: 1\$' '$E2E_WORK/help.out'" \
        "grep -q '^  /amplification=factor  *default: 1.0\$' '$E2E_WORK/help.out'" \
        "grep -q '^  /autogain=1  *default: 0\$' '$E2E_WORK/help.out'"
    check_all "$switch lists the quit and full-screen keys" \
        "grep -q '^  Esc - ' '$E2E_WORK/help.out'" "grep -q '^  Alt+Enter - toggle full screen' '$E2E_WORK/help.out'"
    check "$switch names the settings folder" grep -qF "Config.ini and Presets.ini: $app/" "$E2E_WORK/help.out"
    check "$switch writes nothing on stderr" [ ! -s "$E2E_WORK/help.err" ]
done
for switch in --version /version /VERSION; do
    (unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER; timeout 10 "$app/korvanta" "$switch" \
        >"$E2E_WORK/version.out" 2>"$E2E_WORK/version.err")
    code=$?
    check "$switch exits 0 without a display (got $code)" [ "$code" = 0 ]
    check "$switch prints the version (got '$(cat "$E2E_WORK/version.out")')" \
        [ "$(cat "$E2E_WORK/version.out")" = "Korvanta 2.7.0" ]
done

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1

# An unknown switch: one warning naming it and the nearest known one, and the program runs.
run_program 60 "$app/korvanta" /bogus=1 /vsnyc=0
wid=$(find_window Korvanta 20) || { fail "the program starts with unknown switches"; program_stderr; e2e_finish; }
pass "the program starts with unknown switches"
check "one warning each, naming the nearest switch (got: $(program_stderr | tr '\n' '|'))" \
    [ "$(program_stderr)" = "korvanta: unknown switch /bogus ignored; did you mean /log?
korvanta: unknown switch /vsnyc ignored; did you mean /vsync?" ]

# Esc, Esc: the close menu opens and closes again; the program keeps running.
send_keys "$wid" Escape Escape
sleep 2
check "Esc, Esc leaves the program running" kill -0 "$PROGRAM_PID"

# Alt+Enter: the client area covers the screen; again: back to 800 x 500 at the old place.
read -r x0 y0 w0 h0 < <(window_geometry "$wid")
send_keys "$wid" alt+Return
sleep 1.5
read -r x y w h < <(window_geometry "$wid")
check "Alt+Enter covers the 1280 x 1024 screen (got $x, $y, ${w} x ${h})" [ "$x $y $w $h" = "0 0 1280 1024" ]
screenshot "$wid" "$E2E_WORK/full.png"
check "the frame is drawn to the bottom-right corner" color_near "$E2E_WORK/full.png" 1270 1000 22 0 23 3
send_keys "$wid" alt+Return
sleep 1.5
read -r x y w h < <(window_geometry "$wid")
check "Alt+Enter again restores 800 x 500 at $x0, $y0 (got $x, $y, ${w} x ${h})" \
    [ "$x $y $w $h" = "$x0 $y0 800 500" ]
check "the window started at the centre (got $x0, $y0, ${w0} x ${h0})" [ "$x0 $y0 $w0 $h0" = "240 262 800 500" ]

# Esc, Enter: "yes" is preselected, so the program quits with 0.
send_keys "$wid" Escape Return
wait_program 10
check "Esc, Enter quits with exit code 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

e2e_finish
