#!/bin/bash
# A real frame on the OpenGL device: the borderless window's edge line covers
# exactly the outermost pixel ring, and "/gamma" reaches the screen.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

# shot NAME ARGS...: starts the program, lets the first transition finish,
# screenshots the window and closes it.
shot() {
    local name=$1
    shift
    run_program 60 "$app/korvanta" "$@"
    local wid
    wid=$(find_window Korvanta 20) || { fail "window appears ($name)"; program_stderr; return 1; }
    sleep 2
    screenshot "$wid" "$E2E_WORK/$name.png"
    keep_artifact "$E2E_WORK/$name.png"
    close_window "$wid"
    wait_program 20
}

not_grey() { ! color_near "$1" "$2" "$3" 51 51 51 2; }

edge_is() { # edge_is FILE LEVEL: the four sides of the ring are grey LEVEL
    local f=$1 v=$2
    color_near "$f" 0 0 "$v" "$v" "$v" 2 && color_near "$f" 400 0 "$v" "$v" "$v" 2 &&
        color_near "$f" 799 499 "$v" "$v" "$v" 2 && color_near "$f" 0 250 "$v" "$v" "$v" 2 &&
        color_near "$f" 799 250 "$v" "$v" "$v" 2 && color_near "$f" 400 499 "$v" "$v" "$v" 2
}

if shot plain /border=0; then
    f=$E2E_WORK/plain.png
    check "the edge line is dark grey all round ($(pixel "$f" 0 0), $(pixel "$f" 799 499))" edge_is "$f" 51
    check "the pixel inside the ring is not the edge grey ($(pixel "$f" 1 1))" not_grey "$f" 1 1
fi

# Brightness 0.75 adds 8192 of 65535 to every ramp entry: 51 becomes 83.
if shot bright /border=0 "/gamma=0.5 0.75 1"; then
    f=$E2E_WORK/bright.png
    check "the gamma ramp brightens the edge line ($(pixel "$f" 0 0))" edge_is "$f" 83
fi

e2e_finish
