# The colour editor checks shared by the Linux and the Windows program: the
# caller has started the program with "/ui=1", found its window as $wid and
# defined read_clipboard (the clipboard text exactly as the program put it) and
# x_line_end (crlf, or lf when X clients get the lines without CR).
# Real mouse and keys choose "Background", drag the red slider, press "Copy"
# (read back from the X clipboard by another client), and F9 and F11 hide and
# disable the widgets, the resize grip widens the editor and F8 shows the guides.
sleep 1.5 # the start-up colour fade has ended

# Client coordinates: the editor window is at (40, 80); its combo box at
# (50, 110) sized 280 x 19; the red slider at (50, 155) sized 280 x 18; "Copy"
# at (256, 328) sized 75 x 23.
background_probe="790 470"
screenshot "$wid" "$E2E_WORK/before.png"
before=$(pixel "$E2E_WORK/before.png" $background_probe)
check "the Default background is shown before editing (got $before)" \
    color_near "$E2E_WORK/before.png" $background_probe 22 0 23 6
editor_pixels=$(convert "$E2E_WORK/before.png" -crop 300x280+40+80 +repage -format %k info:)
check "the editor region holds more than the background ($editor_pixels colours)" [ "$editor_pixels" -gt 4 ]

# Open the list with a click (which reloads the sliders from "Foreground" and
# writes them back), move its highlight to the second entry and take it.
click_at "$wid" 150 119
sleep 0.3
send_keys "$wid" Down Return
sleep 0.3

# The red slider now stands at 21 (0.0862745 * 255 truncated): its thumb centre
# is at x = 50 + 280 * 21 / 255 = 73. Drag it past the right end.
drag "$wid" 73 164 420 164
sleep 0.5
screenshot "$wid" "$E2E_WORK/after.png"
after=$(pixel "$E2E_WORK/after.png" $background_probe)
check "the background turns red after the drag (got $after, was $before)" \
    color_near "$E2E_WORK/after.png" $background_probe 255 0 23 6
keep_artifact "$E2E_WORK/after.png"

# "Copy" puts the preset on the clipboard; another X client reads it back.
echo -n "sentinel" >"$E2E_WORK/sentinel.txt"
clipboard_sentinel() {
    xclip -selection clipboard -quiet -i "$E2E_WORK/sentinel.txt" >/dev/null 2>&1 &
    track $!
    sleep 0.3
}
clipboard_sentinel
click_at "$wid" 293 339
sleep 0.5
read_clipboard >"$E2E_WORK/clip.txt"
printf '[Untitled]\r\nForeground=0.729412 1 0.439216 0.121569\r\nBackground=1 1 0 0.0901961\r\nPeak=1 0.262745 0.45098 0.639216\r\nText1=1 0.215686 0.541176 0.756863\r\nText2=1 0.46442 0.735647 0.869979\r\nText3=1 0.100169 0.398114 0.658455\r\n' \
    >"$E2E_WORK/expected.txt"
check "the clipboard holds the edited preset as a Presets.ini section" cmp -s "$E2E_WORK/clip.txt" "$E2E_WORK/expected.txt"
if ! cmp -s "$E2E_WORK/clip.txt" "$E2E_WORK/expected.txt"; then
    log "clipboard: $(od -c "$E2E_WORK/clip.txt" | head -n 12)"
fi
if [ "$x_line_end" = lf ]; then tr -d '\r' <"$E2E_WORK/expected.txt"; else cat "$E2E_WORK/expected.txt"; fi \
    >"$E2E_WORK/expected_x.txt"
check "another X client reads the same text" \
    cmp -s <(timeout 5 xclip -o -selection clipboard) "$E2E_WORK/expected_x.txt"

# Where the main window is, to see whether a drag moved it.
window_origin() { window_geometry "$wid" | awk '{print $1, $2}'; }

# F9 hides the widget tree: it is not drawn and takes no input, so a drag over
# the slider moves the main window instead of the slider.
send_keys "$wid" F9
sleep 0.5
screenshot "$wid" "$E2E_WORK/hidden.png"
hidden_pixels=$(convert "$E2E_WORK/hidden.png" -crop 300x280+40+80 +repage -format %k info:)
check "F9: the editor is no longer drawn (region colours $hidden_pixels, shown $editor_pixels)" \
    [ "$hidden_pixels" -lt "$editor_pixels" ]
clipboard_sentinel
click_at "$wid" 293 339
sleep 0.3
check "F9: a click on Copy copies nothing" [ "$(read_clipboard)" = sentinel ]
origin=$(window_origin)
drag "$wid" 200 164 260 200
sleep 0.5
moved=$(window_origin)
check "F9: a drag over the hidden slider moves the main window ($origin -> $moved)" [ "$origin" != "$moved" ]
send_keys "$wid" F9
sleep 0.3

# F11 disables the tree: it is drawn but ignores input.
send_keys "$wid" F11
sleep 0.5
screenshot "$wid" "$E2E_WORK/disabled.png"
disabled_pixels=$(convert "$E2E_WORK/disabled.png" -crop 300x280+40+80 +repage -format %k info:)
check "F11: the editor is still drawn (region colours $disabled_pixels)" [ "$disabled_pixels" -gt 4 ]
clipboard_sentinel
click_at "$wid" 293 339
sleep 0.3
check "F11: a click on Copy copies nothing" [ "$(read_clipboard)" = sentinel ]
# The red thumb now sits at the right end (x = 330); dragging it left does nothing.
drag "$wid" 330 164 60 164
sleep 0.5
send_keys "$wid" F11
sleep 0.3
click_at "$wid" 293 339
sleep 0.5
check "F11 again: Copy works again and the disabled drag changed nothing" \
    cmp -s <(read_clipboard) "$E2E_WORK/expected.txt"

# The resize grip widens the editor to its 500-pixel limit (its height is
# fixed); "Copy" keeps its distance to the right edge, 200 pixels further right.
drag "$wid" 338 358 700 450
sleep 0.3
clipboard_sentinel
click_at "$wid" 293 339
sleep 0.3
check "after widening, the old place of Copy copies nothing" [ "$(read_clipboard)" = sentinel ]
click_at "$wid" 493 339
sleep 0.5
check "after widening, Copy answers 200 pixels further right" cmp -s <(read_clipboard) "$E2E_WORK/expected.txt"

# F8 draws the layout guides of the focus path, which shows where the focus
# is: a line across the screen above the editor and above its focused control.
# Tab moves the focus from the combo box (top at y = 110) to the "Red" label
# (top at y = 140), Shift+Tab back.
click_at "$wid" 150 119 # focuses the combo box and opens its list
sleep 0.3
send_keys "$wid" Return F8 # closes the list, shows the guides
sleep 0.5
guide_at() { color_near "$1" 700 "$2" 0 255 0 8; }
no_guide_at() { color_near "$1" 700 "$2" 255 0 23 8; }
screenshot "$wid" "$E2E_WORK/guides.png"
check "F8: a guide line crosses the screen above the editor" guide_at "$E2E_WORK/guides.png" 79
check "F8: another one above the focused combo box" guide_at "$E2E_WORK/guides.png" 109
send_keys "$wid" Tab
sleep 0.5
screenshot "$wid" "$E2E_WORK/tab.png"
check_all "Tab: the focus guides move to the Red label" \
    'guide_at "$E2E_WORK/tab.png" 139' 'no_guide_at "$E2E_WORK/tab.png" 109'
send_keys "$wid" shift+Tab
sleep 0.5
screenshot "$wid" "$E2E_WORK/backtab.png"
check_all "Shift+Tab: the focus is back on the combo box" \
    'guide_at "$E2E_WORK/backtab.png" 109' 'no_guide_at "$E2E_WORK/backtab.png" 139'
send_keys "$wid" F8
sleep 0.5
screenshot "$wid" "$E2E_WORK/noguides.png"
check "F8 again: the guides are gone" no_guide_at "$E2E_WORK/noguides.png" 79

close_window "$wid"
wait_program 30
check "closing the window exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

