#!/bin/bash
# The Windows build loads its three fonts from its own resources and draws the
# font scene through Direct3D 9 under Wine like the reference picture, which
# comes from the software device.
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
start_wine
timeout 60 wine "$E2E_WIN32_BUILD/tests/FontFrameD3D9.exe" 'Z:'"${E2E_WORK//\//\\}"'\d3d9.ppm' \
    >"$E2E_WORK/wine.out" 2>"$E2E_WORK/wine.err"
status=$?
tr -d '\r' <"$E2E_WORK/wine.err" >&2
check "the Windows program loaded its fonts and drew the frame" test "$status" = 0 -a -s "$E2E_WORK/d3d9.ppm"
convert "$E2E_WORK/d3d9.ppm" "$E2E_WORK/font_frame_d3d9.png"
convert "$E2E_REPO/tests/data/fonts/text_frame.png" -depth 8 "ppm:$E2E_WORK/reference.ppm"
check "Direct3D 9 text matches the reference within rounding" \
    "$E2E_LINUX_BUILD/tests/compare_pictures" "$E2E_WORK/d3d9.ppm" "$E2E_WORK/reference.ppm"
keep_artifact "$E2E_WORK/font_frame_d3d9.png"
e2e_finish
