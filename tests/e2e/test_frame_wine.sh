#!/bin/bash
# A real frame through Direct3D 9 under Wine: the borderless window's edge
# line covers exactly the outermost pixel ring; "/gamma" reaches a window
# though Wine refuses the desktop's ramp, with the Linux program's colours.
. "$(dirname "$0")/lib.sh"

start_wine_program

run_program 90 wine Korvanta.exe /border=0
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
sleep 3
f=$E2E_WORK/frame.png
screenshot "$wid" "$f"
keep_artifact "$f"

on_ring() {
    local x y
    for x_y in "0 0" "400 0" "799 0" "0 250" "799 250" "0 499" "400 499" "799 499"; do
        read -r x y <<<"$x_y"
        color_near "$f" "$x" "$y" 51 51 51 2 || return 1
    done
}
inside_ring() {
    local x y
    for x_y in "1 1" "798 1" "1 498" "798 498"; do
        read -r x y <<<"$x_y"
        color_near "$f" "$x" "$y" 51 51 51 2 && return 1
    done
    return 0
}
check "the edge line is dark grey all round ($(pixel "$f" 0 0), $(pixel "$f" 799 499))" on_ring
check "the pixels just inside are not ($(pixel "$f" 1 1))" inside_ring

close_window "$wid"
wait_program 30
check "closing the window exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

# Gamma 2 with neutral contrast and brightness: entry i is sqrt(i / 255) *
# 65535, of which the display takes the high byte. The edge grey 51 becomes
# 114; the background 21, 0, 23 becomes 73, 0, 76.
# gamma_shot FILE [RESET] COMMAND...: the window's picture after 3 s; with
# RESET=reset, after full screen and back (two device resets) again into
# FILE.reset.png.
gamma_shot() {
    local file=$1 reset=$2 wid
    shift 2
    run_program 90 "$@" /border=0 "/gamma=0.5 0.5 2.0"
    wid=$(find_window Korvanta 60) || { fail "window appears with /gamma ($1)"; return 1; }
    sleep 3
    screenshot "$wid" "$file"
    keep_artifact "$file"
    if [ "$reset" = reset ]; then
        send_keys "$wid" alt+Return
        sleep 3
        send_keys "$(find_window Korvanta 10)" alt+Return
        sleep 3
        wid=$(find_window Korvanta 10)
        screenshot "$wid" "$file.reset.png"
    fi
    close_window "$wid"
    wait_program 30
}
gamma_shot "$E2E_WORK/gamma.png" reset wine Korvanta.exe
f=$E2E_WORK/gamma.png
check "with /gamma the edge line is 114 grey ($(pixel "$f" 0 0))" color_near "$f" 0 0 114 114 114 0
check "with /gamma the background is 73, 0, 76 ($(pixel "$f" 400 250))" color_near "$f" 400 250 73 0 76 0
check "after two device resets still 73, 0, 76 ($(pixel "$f.reset.png" 400 250))" \
    color_near "$f.reset.png" 400 250 73 0 76 0
check "and the program ends with 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
linux_app=$E2E_WORK/linux_app
install_program "$linux_app"
gamma_shot "$E2E_WORK/gamma_linux.png" - "$linux_app/korvanta"
for x_y in "0 0" "400 250" "1 1"; do
    read -r x y <<<"$x_y"
    check "the Linux program shows the same at $x, $y ($(pixel "$E2E_WORK/gamma_linux.png" "$x" "$y"))" \
        [ "$(pixel "$E2E_WORK/gamma_linux.png" "$x" "$y")" = "$(pixel "$f" "$x" "$y")" ]
done
e2e_finish
