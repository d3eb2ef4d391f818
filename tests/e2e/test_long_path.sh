#!/bin/bash
# The program in a folder whose path is longer than 260 characters still finds
# its folder: the preset chosen in the Config.ini beside it is shown (with its
# folder lost, the settings would come from the root). A path the system
# cannot report at all (longer than Linux's 4096 bytes) stops the start with an
# error instead.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1

part=$(printf 'long-folder-name-%.0s' 1 2 3 4)
deep=$E2E_WORK/$part/$part/$part/$part/$part

# shows_own_preset NAME COMMAND...: starts the program beside a Config.ini that
# chooses a green background and checks a background pixel.
shows_own_preset() {
    local name=$1 folder=$2
    shift 2
    printf '[Lime]\nbackground=0 1 0\n' >"$folder/Presets.ini"
    printf '[Main]\nPreset=Lime\n' >"$folder/Config.ini"
    run_program 90 "$@"
    wid=$(find_window Korvanta 60) || { fail "$name: window appears"; program_stderr | tail -5; return 1; }
    sleep 1.5 # the colour fade has ended
    screenshot "$wid" "$E2E_WORK/$name.png"
    check "$name: the preset chosen beside the program is shown (got $(pixel "$E2E_WORK/$name.png" 790 470))" \
        color_near "$E2E_WORK/$name.png" 790 470 0 255 0 6
    close_window "$wid"
    wait_program 30
}

linux_checks() {
    install_program "$deep/linux"
    log "program folder: ${#deep} characters"
    shows_own_preset linux "$deep/linux" "$deep/linux/korvanta"
}

too_long_checks() {
    # Made one step at a time: the whole path is too long for a single call.
    local i
    (
        cd "$E2E_WORK" || exit 1
        for i in $(seq 1 24); do
            mkdir -p "$(printf 'x%.0s' $(seq 1 200))" && cd "$(printf 'x%.0s' $(seq 1 200))" || exit 1
        done
        cp "$E2E_LINUX_BUILD/korvanta" . || exit 1
        # No display: the error box cannot open, the text still goes to stderr.
        env -u DISPLAY timeout 30 ./korvanta >"$E2E_WORK/toolong.out" 2>"$E2E_WORK/toolong.err"
        echo $? >"$E2E_WORK/toolong.rc"
    )
    check "linux: an unreadable program path stops the start (exit $(cat "$E2E_WORK/toolong.rc"))" \
        [ "$(cat "$E2E_WORK/toolong.rc")" != 0 ]
    check "linux: it says why ($(head -c 200 "$E2E_WORK/toolong.err"))" \
        grep -q "Failed to read the program's path" "$E2E_WORK/toolong.err"
}

wine_checks() {
    start_wine
    install_program "$deep/win32" win32
    cd "$deep/win32" || return
    shows_own_preset wine "$deep/win32" wine Korvanta.exe
}

linux_checks
too_long_checks
wine_checks
e2e_finish
