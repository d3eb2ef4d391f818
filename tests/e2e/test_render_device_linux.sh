#!/bin/bash
# The OpenGL device presents the render devices' feature scene in an SDL
# window the right way up, within rounding of the software rasterizer
# (back-buffer framebuffer, present pass, flipped blit, swap).
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
run_program 30 "$E2E_LINUX_BUILD/tests/show_scene" 4
id=$(find_window Korvanta 10)
check "the scene window opened" test -n "$id"
sleep 1
screenshot "$id" "$E2E_WORK/window.png"
convert "$E2E_WORK/window.png" -depth 8 "ppm:$E2E_WORK/window.ppm" 2>/dev/null
check "the window shows the scene within rounding of the software device" \
    "$E2E_LINUX_BUILD/tests/compare_scene" "$E2E_WORK/window.ppm" "$E2E_WORK/software.ppm"
keep_artifact "$E2E_WORK/window.png"
wait_program 15
check "the scene program ended by itself without an error" test "$PROGRAM_EXIT" = 0
e2e_finish
