#!/bin/bash
# The Windows program under Wine and a window manager, in windows of other
# sizes than 800 x 500: one opened larger with /size, which the window manager
# cannot size, and one opened smaller with /size and /resizable, then sized
# larger by the window manager (a WM_SIZE from Wine). Every view lays itself
# out over the whole client area each time, on Direct3D 9 (see
# window_sizes_steps.sh).
. "$(dirname "$0")/lib.sh"

start_xvfb 1600x1200 || exit 1
start_window_manager || exit 1
start_pulse || exit 1
start_wine
app=$E2E_WORK/app
install_program "$app" win32
cp "$E2E_WIN32_BUILD/tests/ShowWindowProbe.exe" "$app/"
cd "$app" || exit 1
program=(wine Korvanta.exe)
settle=2
. "$E2E_REPO/tests/e2e/window_sizes_steps.sh"

# window_frame: the probe's "style=... minimum=WxH" line for the main window.
# The system adds WS_VISIBLE and WS_CLIPSIBLINGS (0x14000000) to the style the
# program asks for: 0x80CA0000, with /resizable also WS_THICKFRAME and
# WS_MAXIMIZEBOX (0x00050000).
window_frame() {
    timeout 30 wine ShowWindowProbe.exe frame >"$E2E_WORK/frame.txt" 2>/dev/null
    tr -d '\r' <"$E2E_WORK/frame.txt"
}

open_sized_window 1280x720 /size=1280x720
frame=$(window_frame)
check "the window keeps its frame: caption, system menu, minimise box, no sizing border ($frame)" \
    [ "$frame" = "style=0x94CA0000 minimum=0x0" ]
check_fixed_window

open_sized_window 640x400 /size=640x400 /resizable=1
frame=$(window_frame)
check "/resizable adds a sizing border and a maximise box, and stops the user at 320 x 200 ($frame)" \
    [ "$frame" = "style=0x94CF0000 minimum=320x200" ]
check_resized_window
close_window "$wid"
wait_program 30
check "the program ends cleanly (exit $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
