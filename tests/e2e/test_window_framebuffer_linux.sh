#!/bin/bash
# The OpenGL device draws straight into the window's framebuffer and gets
# exactly the pixels of its back-buffer framebuffer: read back by the device
# for every scene (rotated quads, edges on pixel centres, culling, a whole
# target copied by the device), and in a
# screenshot of the window, which must be the right way up.
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
run_program 30 "$E2E_LINUX_BUILD/tests/window_agreement" 4 "$E2E_WORK/framebuffer.ppm"
id=$(find_window Korvanta 10)
check "the scene window opened" test -n "$id"
sleep 1
screenshot "$id" "$E2E_WORK/window.png"
convert "$E2E_WORK/window.png" -depth 8 "ppm:$E2E_WORK/window.ppm" 2>/dev/null
keep_artifact "$E2E_WORK/window.png"
differing=$(compare -metric AE "$E2E_WORK/window.ppm" "$E2E_WORK/framebuffer.ppm" null: 2>&1)
check "the screenshot equals the framebuffer's picture ($differing pixels differ)" test "$differing" = 0
wait_program 15
cat "$E2E_WORK/program.out" >&2
check "the device read back every scene from the window as the framebuffer drew it" test "$PROGRAM_EXIT" = 0
check "a ramp moved the frame into the framebuffer and back, same pixels" \
    test "$(grep -c -e '^with an inverting ramp: not into the window, the same pixels$' \
        -e '^with the identity ramp: into the window, the same pixels$' "$E2E_WORK/program.out")" = 2
check "all three scenes were compared" test "$(grep -c ': 0 pixels differ from the framebuffer$' "$E2E_WORK/program.out")" = 3
e2e_finish
