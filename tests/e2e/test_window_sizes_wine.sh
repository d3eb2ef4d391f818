#!/bin/bash
# The Windows program under Wine and a window manager, in windows of other
# sizes than 800 x 500: one opened larger with /size, which the window manager
# cannot size, and one opened smaller with /size and /resizable, then sized
# larger by the window manager (a WM_SIZE from Wine). Every view lays itself
# out over the whole client area each time, on Direct3D 9.
. "$(dirname "$0")/lib.sh"

start_xvfb 1600x1200 || exit 1
start_window_manager || exit 1
start_pulse || exit 1
start_wine
app=$E2E_WORK/app
install_program "$app" win32
cp "$E2E_WIN32_BUILD/tests/ShowWindowProbe.exe" "$app/"
cd "$app" || exit 1
views=(power lazy_a lazy_b analyzer scope double_scope vu amoeba)
reversed=(amoeba vu double_scope scope analyzer lazy_b lazy_a power)

# window_frame: the probe's "style=... minimum=WxH" line for the main window.
# The system adds WS_VISIBLE and WS_CLIPSIBLINGS (0x14000000) to the style the
# program asks for: 0x80CA0000, with /resizable also WS_THICKFRAME and
# WS_MAXIMIZEBOX (0x00050000).
window_frame() {
    timeout 30 wine ShowWindowProbe.exe frame >"$E2E_WORK/frame.txt" 2>/dev/null
    tr -d '\r' <"$E2E_WORK/frame.txt"
}

# client_size_is ID WxH: the client area has that size.
client_size_is() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    [ "${w}x$h" = "$2" ]
}

run_program 120 wine Korvanta.exe /size=1280x720
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
check "/size=1280x720 opens a 1280 x 720 client area ($(window_geometry "$wid"))" client_size_is "$wid" 1280x720
frame=$(window_frame)
check "the window keeps its frame: caption, system menu, minimise box, no sizing border ($frame)" \
    [ "$frame" = "style=0x94CA0000 minimum=0x0" ]
sleep 2
check_view_layouts "$wid" 1280x720 Next "${views[@]}"
xdotool windowsize "$wid" 900 600
sleep 1
check "without /resizable the window manager keeps the size ($(window_geometry "$wid"))" \
    client_size_is "$wid" 1280x720
close_window "$wid"
wait_program 30

run_program 120 wine Korvanta.exe /size=640x400 /resizable=1
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
check "/size=640x400 opens a 640 x 400 client area ($(window_geometry "$wid"))" client_size_is "$wid" 640x400
frame=$(window_frame)
check "/resizable adds a sizing border and a maximise box, and stops the user at 320 x 200 ($frame)" \
    [ "$frame" = "style=0x94CF0000 minimum=320x200" ]
sleep 2
check_view_layouts "$wid" 640x400 Next "${views[@]}"
xdotool windowsize "$wid" 1280 720
check "the window manager sizes the window to 1280 x 720 ($(window_geometry "$wid"))" \
    wait_until 5 client_size_is "$wid" 1280x720
sleep 1
check_view_layouts "$wid" 1280x720 Prior "${reversed[@]}"
send_keys "$wid" alt+Return
sleep 1.5
send_keys "$wid" alt+Return
check "Alt+Enter twice returns to 1280 x 720 ($(window_geometry "$wid"))" wait_until 5 client_size_is "$wid" 1280x720
sleep 1.5
check_view_layouts "$wid" 1280x720 Next power
# The main menu at its place on the larger screen: the 800 x 500 picture of
# its column moved right by the change of width and down by half the change
# of height (right-aligned, centred).
send_keys "$wid" Return
sleep 1
screenshot "$wid" "$E2E_WORK/menu.png"
convert "$E2E_WORK/menu.png" -crop 250x270+1030+225 +repage "$E2E_WORK/menu.crop.png"
check "the main menu stands at the right edge, centred, as at 800 x 500" \
    matches_reference "$E2E_WORK/menu.crop.png" "$E2E_REPO/tests/e2e/references/menus/main_menu.png" 8 60
send_keys "$wid" Escape
close_window "$wid"
wait_program 30
check "the program ends cleanly (exit $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
