#!/bin/bash
# Windows of other sizes than 800 x 500, under a window manager: one opened
# larger with /size, which the window manager cannot size, and one opened
# smaller with /size and /resizable, then sized larger by the window manager.
# Every view lays itself out over the whole client area each time (see
# window_sizes_steps.sh).
. "$(dirname "$0")/lib.sh"

start_xvfb 1600x1200 || exit 1
start_window_manager || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"
program=("$app/korvanta")
settle=1.5
. "$E2E_REPO/tests/e2e/window_sizes_steps.sh"

open_sized_window 1280x720 /size=1280x720
check_fixed_window

open_sized_window 640x400 /size=640x400 /resizable=1
check_resized_window
xdotool windowsize "$wid" 100 100
check "the window manager stops at 320 x 200 ($(window_geometry "$wid"))" wait_until 5 client_size_is "$wid" 320x200
close_window "$wid"
wait_program 30
check "the program ends cleanly (exit $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
