#!/bin/bash
# Direct3D 9 under Wine draws the render devices' feature scene within
# rounding of the software rasterizer (rectangles, blends, culling, fill rule,
# filtering with wrap, render targets), also after a device reset.
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
start_wine
timeout 60 wine "$E2E_WIN32_BUILD/tests/RenderSceneD3D9.exe" 'Z:'"${E2E_WORK//\//\\}"'\d3d9.ppm' \
    >"$E2E_WORK/wine.out" 2>"$E2E_WORK/wine.err"
status=$?
tr -d '\r' <"$E2E_WORK/wine.err" >&2
tr -d '\r' <"$E2E_WORK/wine.out" >"$E2E_WORK/caps.txt"
check "the device passes every capability check of the program" \
    grep -q '^hal 1 linear 1 1 squareonly 0 scissor 1 textures 1 targets 1 multisample 1 [1-9][0-9]* display 1$' \
    "$E2E_WORK/caps.txt"
check "the Windows program drew the frame, and the same one after a reset" \
    test "$status" = 0 -a -s "$E2E_WORK/d3d9.ppm"
check "Direct3D 9 and the software device agree within rounding" \
    "$E2E_LINUX_BUILD/tests/compare_scene" "$E2E_WORK/d3d9.ppm" "$E2E_WORK/software.ppm"
keep_artifact "$E2E_WORK/d3d9.ppm"
keep_artifact "$E2E_WORK/software.ppm"
e2e_finish
