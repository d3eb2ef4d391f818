#!/bin/bash
# A real frame through Direct3D 9 under Wine: the borderless window's edge
# line covers exactly the outermost pixel ring.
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
e2e_finish
