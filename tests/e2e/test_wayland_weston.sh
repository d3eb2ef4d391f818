#!/bin/bash
# The Linux program on Wayland (SDL_VIDEODRIVER=wayland) inside Debian's
# Weston: it draws its frames, a left drag with no menu open moves the window
# (the compositor moves it after the program's hit test said so), and with the
# menu open the same drag is the menu's and the window stays.
# Weston runs on its X11 backend inside Xvfb: SDL 2.26 crashes while starting
# its Wayland video driver under the headless backend, which offers no seat.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
wl=$E2E_WORK/wayland
mkdir -p "$wl" && chmod 700 "$wl"
printf '[shell]\npanel-position=none\nlocking=false\n' >"$wl/weston.ini"
XDG_RUNTIME_DIR=$wl weston --backend=x11-backend.so --socket=wl-0 --width=1024 --height=768 --use-pixman \
    --idle-time=0 --config="$wl/weston.ini" >"$E2E_WORK/weston.log" 2>&1 &
track $!
wait_until 10 test -S "$wl/wl-0" || { fail "Weston starts"; tail -5 "$E2E_WORK/weston.log"; e2e_finish; }
output=""
wait_until 10 sh -c "xwininfo -root -tree | grep -q 'Weston Compositor - screen0'"
output=$(xwininfo -root -tree | awk '/Weston Compositor - screen0/{print $1; exit}')
check "Weston shows its output window" [ -n "$output" ]

# client_box FILE: "WxH+X+Y" of the program's client area, found by its
# background colour (the "Default" preset's 22 0 23) in a picture of Weston's output.
client_box() {
    convert "$1" -fuzz 1% -fill black +opaque "rgb(22,0,23)" -trim -format '%wx%h%X%Y' info: 2>/dev/null
}

app=$E2E_WORK/app
install_program "$app"
WAYLAND_DISPLAY=$wl/wl-0 SDL_VIDEODRIVER=wayland run_program 60 "$app/korvanta"
box=""
for _ in $(seq 1 40); do
    import -window "$output" "$E2E_WORK/first.png"
    box=$(client_box "$E2E_WORK/first.png")
    [ "${box%%+*}" = 800x500 ] && break
    sleep 0.25
done
keep_artifact "$E2E_WORK/first.png"
check "the program draws its 800 x 500 frame on Wayland (got $box)" [ "${box%%+*}" = 800x500 ]
check "the program runs on Wayland" kill -0 "$PROGRAM_PID"
IFS=+ read -r _ x y <<<"$box"
sleep 2 # the start-up settles before the first press

# Weston's X11 backend follows the X pointer's relative motion only, from its
# own start at 0, 0: the pointer is steered by relative moves from there.
pointer_x=0
pointer_y=0
xdotool mousemove --window "$output" 0 0
pointer_to() { # pointer_to X Y in Weston's output
    xdotool mousemove_relative -- $(($1 - pointer_x)) $(($2 - pointer_y))
    pointer_x=$1
    pointer_y=$2
    sleep 0.3
}

# drag_by DX DY: a left drag from a point in the middle of the client area.
drag_by() {
    local from_x=$((x + 400)) from_y=$((y + 250))
    pointer_to "$from_x" "$from_y"
    xdotool mousedown 1
    sleep 0.3
    pointer_to $((from_x + $1 / 2)) $((from_y + $2 / 2))
    pointer_to $((from_x + $1)) $((from_y + $2))
    xdotool mouseup 1
    sleep 1
}

drag_by 100 60
import -window "$output" "$E2E_WORK/moved.png"
keep_artifact "$E2E_WORK/moved.png"
moved=$(client_box "$E2E_WORK/moved.png")
check "a drag with no menu open moves the window by 100, 60 (from $box to $moved)" \
    [ "+${moved#*+}" = "+$((x + 100))+$((y + 60))" ]
IFS=+ read -r _ x y <<<"$moved"

# The open menu claims the press: the window stays where it is.
xdotool key Return
sleep 1
import -window "$output" "$E2E_WORK/menu-open.png"
check "Enter opened the menu (its column changed)" \
    region_differs "$E2E_WORK/moved.png" "$E2E_WORK/menu-open.png" $((x + 550)) $((y + 115)) 250 270
drag_by 100 60
import -window "$output" "$E2E_WORK/menu.png"
keep_artifact "$E2E_WORK/menu.png"
stayed=$(convert "$E2E_WORK/menu.png" -fuzz 1% -fill black +opaque "rgb(22,0,23)" -trim -format '%X%Y' info:)
check "with the menu open the drag leaves the window at +$x+$y (got $stayed)" [ "$stayed" = "+$x+$y" ]
check "the program still runs" kill -0 "$PROGRAM_PID"

e2e_finish
