#!/bin/bash
# The Linux program chooses Mesa's software rasterizer's render threads for the
# largest frame it can show (its window, or the display at full screen): none
# up to 1280 x 720 and on a single core, otherwise four (fewer on fewer cores).
# A thread count the user sets in LP_NUM_THREADS wins.
# Under Xvfb, OpenGL is always llvmpipe.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

# render_threads: the running program's llvmpipe threads (named llvmpipe-N).
render_threads() {
    cat "/proc/$program/task/"*/comm 2>/dev/null | grep -c '^llvmpipe-'
}

# expect_threads LABEL COUNT [LP_NUM_THREADS]: starts the program with the
# variable unset or set (on the cores in PIN when that is set), and counts its
# render threads once a frame was shown.
expect_threads() {
    local label=$1 want=$2
    local pin=()
    [ -n "${PIN:-}" ] && pin=(taskset -c "$PIN")
    if [ $# -gt 2 ]; then
        run_program 60 "${pin[@]}" env LP_NUM_THREADS="$3" "$app/korvanta"
    else
        run_program 60 "${pin[@]}" env -u LP_NUM_THREADS "$app/korvanta"
    fi
    local wid
    wid=$(find_window Korvanta 20) || { fail "window appears ($label)"; program_stderr | tail -5; return; }
    sleep 1
    # timeout -> taskset -> env, each replaced by the next, then the program
    program=$(child_pid "$PROGRAM_PID")
    local got
    got=$(render_threads)
    check "$label: $want render threads (found $got)" [ "$got" = "$want" ]
    close_window "$wid"
    wait_program 20
    check "$label: the program ended without an error" [ "$PROGRAM_EXIT" = 0 ]
}

cores=$(nproc) # the cores this script (and so the program) may run on
check "this machine has more than one core ($cores)" [ "$cores" -gt 1 ]
expect_threads "1280x1024 display, default on $cores cores" $((cores < 4 ? cores : 4))
expect_threads "LP_NUM_THREADS=2" 2 2
expect_threads "LP_NUM_THREADS=6" 6 6
# Pinned to one core (the first this script may use), as taskset or a
# container's CPU set does: threads beyond the allowed cores only take turns.
PIN=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//') expect_threads "pinned to one core" 0

# A display no bigger than 1280 x 720 fits every frame on the program's thread.
start_xvfb 1024x768 || exit 1
expect_threads "1024x768 display, default on $cores cores" 0
expect_threads "1024x768 display, LP_NUM_THREADS=2" 2 2
e2e_finish
