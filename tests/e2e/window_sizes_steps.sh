# The window-size checks shared by the Linux and the Windows program, sourced
# after lib.sh. The caller sets program (the command that starts it) and
# settle (the seconds a new window takes before its views are looked at).
views=(power lazy_a lazy_b analyzer scope double_scope vu amoeba)
reversed=(amoeba vu double_scope scope analyzer lazy_b lazy_a power)

# client_size_is ID WxH: the client area has that size.
client_size_is() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    [ "${w}x$h" = "$2" ]
}

# open_sized_window WxH SWITCH...: starts the program with the switches (the
# first of them names the size) and checks its client area; wid is its window.
open_sized_window() {
    local size=$1
    shift
    run_program 120 "${program[@]}" "$@"
    wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
    check "$1 opens a ${size/x/ x } client area ($(window_geometry "$wid"))" client_size_is "$wid" "$size"
}

# check_fixed_window: the window opened at 1280 x 720 without /resizable lays
# every view out at that size, keeps it when the window manager asks for
# another, and is closed.
check_fixed_window() {
    sleep "$settle"
    check_view_layouts "$wid" 1280x720 Next "${views[@]}"
    xdotool windowsize "$wid" 900 600
    sleep 1
    check "without /resizable the window manager keeps the size ($(window_geometry "$wid"))" \
        client_size_is "$wid" 1280x720
    close_window "$wid"
    wait_program 30
}

# check_resized_window: the window opened at 640 x 400 with /resizable lays
# every view out at that size and again once the window manager has sized it
# to 1280 x 720, keeps that size through Alt+Enter twice, and shows the main
# menu at its place there.
check_resized_window() {
    sleep "$settle"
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
    # The 800 x 500 picture of the menu's column moved right by the change of
    # width and down by half the change of height (right-aligned, centred).
    send_keys "$wid" Return
    sleep 1
    screenshot "$wid" "$E2E_WORK/menu.png"
    convert "$E2E_WORK/menu.png" -crop 250x270+1030+225 +repage "$E2E_WORK/menu.crop.png"
    check "the main menu stands at the right edge, centred, as at 800 x 500" \
        matches_reference "$E2E_WORK/menu.crop.png" "$E2E_REPO/tests/e2e/references/menus/main_menu.png" 8 60
    send_keys "$wid" Escape
}
