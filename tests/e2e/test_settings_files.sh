#!/bin/bash
# The settings files beside the program, as users meet them: garbage and
# hand-written lines survive a start (nothing is written without "write
# config"), and "write config" from the options menu changes only its own keys.
# Linux program first, then the Windows one under Wine.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1

# Presets: random bytes around one good section. Config: typed by hand, LF line
# ends, a comment, "Mixer" and "Cursor", a NUL byte and invalid UTF-8.
make_files() {
    {
        printf '; presets\n' # no byte-order mark by chance
        head -c 3000 /dev/urandom
        printf '\n[Ocean]\nforeground=0.5 0 0.25 1\n'
        head -c 3000 /dev/urandom
    } >"$1/Presets.ini"
    printf '; typed by hand\n[Main]\nPreset=Ocean\nMixer=Line In\nCursor=False\nbroken \000 line \377\376\n\n[Other]\nkept=1\n' \
        >"$1/Config.ini"
    cp "$1/Presets.ini" "$E2E_WORK/Presets.orig"
    cp "$1/Config.ini" "$E2E_WORK/Config.orig"
}

# Opens the main menu, goes to "options", then down to "write config".
write_config() {
    send_keys "$1" Return
    sleep 0.5
    send_keys "$1" Down Down Return
    sleep 0.5
    send_keys "$1" Down Down Down Down Down Down Down Down Down Down Down Down Return
}

written_keys='^(Preset|Visualization|Peaks|Fps|Output|Timer|Name|Eq Falloff|Peak Falloff|Peak Delay|Auto Gain)='

# run_and_close NAME COMMAND...: starts the program, waits for its window, closes it.
run_and_close() {
    local name=$1
    shift
    run_program 90 "$@"
    wid=$(find_window Korvanta 60) || { fail "$name: window appears"; program_stderr | tail -5; return 1; }
    sleep 1
    close_window "$wid"
    wait_program 30
}

# --- Linux ---------------------------------------------------------------------
linux_checks() {
app=$E2E_WORK/linux
install_program "$app"
make_files "$app"
run_and_close linux "$app/korvanta" || return
check "linux: Presets.ini unchanged after a run" cmp "$E2E_WORK/Presets.orig" "$app/Presets.ini"
check "linux: Config.ini unchanged after a run" cmp "$E2E_WORK/Config.orig" "$app/Config.ini"

run_program 90 "$app/korvanta"
wid=$(find_window Korvanta 60) || { fail "linux: window appears"; return; }
sleep 1
write_config "$wid"
wait_until 10 sh -c "! cmp -s '$E2E_WORK/Config.orig' '$app/Config.ini'"
close_window "$wid"
wait_program 30
check "linux: write config wrote its keys once each" \
    [ "$(grep -a -c -E "$written_keys" "$app/Config.ini")" = 11 ]
check "linux: the stored preset is the one read at start" grep -a -q -x "Preset=Ocean" "$app/Config.ini"
check "linux: every other line is byte for byte as typed" \
    cmp <(grep -a -v -E "$written_keys" "$E2E_WORK/Config.orig") <(grep -a -v -E "$written_keys" "$app/Config.ini")
check "linux: LF line ends kept" [ "$(tr -cd '\r' <"$app/Config.ini" | wc -c)" = 0 ]
check "linux: Presets.ini still unchanged" cmp "$E2E_WORK/Presets.orig" "$app/Presets.ini"
check "linux: no temporary file left" [ "$(ls "$app" | wc -l)" = 3 ]
}

# --- Windows under Wine ----------------------------------------------------------
wine_checks() {
start_wine
app=$E2E_WORK/win32
install_program "$app" win32
make_files "$app"
cd "$app" || return
run_and_close wine wine Korvanta.exe || return
check "wine: Presets.ini unchanged after a run" cmp "$E2E_WORK/Presets.orig" "$app/Presets.ini"
check "wine: Config.ini unchanged after a run" cmp "$E2E_WORK/Config.orig" "$app/Config.ini"

# The system's functions rewrite the file in their own layout; only the keys are checked.
run_program 90 wine Korvanta.exe
wid=$(find_window Korvanta 60) || { fail "wine: window appears"; return; }
sleep 1
write_config "$wid"
wait_until 15 sh -c "! cmp -s '$E2E_WORK/Config.orig' '$app/Config.ini'"
close_window "$wid"
wait_program 30
check "wine: write config wrote its keys" [ "$(grep -a -c -E "$written_keys" "$app/Config.ini")" = 11 ]
check "wine: the stored preset is the one read at start" grep -a -q "^Preset=Ocean" "$app/Config.ini"
check "wine: the hand-typed keys are kept" grep -a -q "^Mixer=Line In" "$app/Config.ini"
}

linux_checks
wine_checks
e2e_finish
