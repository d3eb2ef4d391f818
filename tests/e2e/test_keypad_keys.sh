#!/bin/bash
# With Num Lock off the keypad is a second set of navigation keys, as on
# Windows. KP_Page_Down and KP_Page_Up walk through the views (in silence
# Scope is a flat line across y = 250 and Power Spectrum has a one-pixel bar at
# the foot of bar 30, x = 204), and KP_Delete clears the messages at the
# bottom left.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

# differs FILE X1 Y1 X2 Y2: the two pixels differ by more than 40 in a channel.
differs() {
    local a b d
    a=$(pixel "$1" "$2" "$3")
    b=$(pixel "$1" "$4" "$5")
    set -- $a $b
    for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
        [ "${d#-}" -gt 40 ] && return 0
    done
    return 1
}
# colours_in FILE GEOMETRY: how many colours the region holds.
colours_in() { convert "$1" -crop "$2" +repage -format %k info:; }
messages=220x28+5+430

run_program 60 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
pass "window appears"
check "Num Lock is off" sh -c "xset q | grep -q 'Num Lock: *off'"
sleep 1

screenshot "$wid" "$E2E_WORK/start.png"
send_keys "$wid" KP_Delete
sleep 0.3
screenshot "$wid" "$E2E_WORK/cleared.png"
check "KP_Delete clears the messages ($(colours_in "$E2E_WORK/start.png" $messages) colours, then $(colours_in "$E2E_WORK/cleared.png" $messages))" \
    [ "$(colours_in "$E2E_WORK/start.png" $messages)" -gt 3 -a "$(colours_in "$E2E_WORK/cleared.png" $messages)" -le 3 ]

send_keys "$wid" KP_Next KP_Next KP_Next KP_Next # Lazy Spectrum A, B, Digital Analyzer, Scope
sleep 1.5
screenshot "$wid" "$E2E_WORK/scope.png"
check "KP_Page_Down four times shows Scope: its trace at y = 250" differs "$E2E_WORK/scope.png" 400 250 400 150
send_keys "$wid" KP_Prior KP_Prior KP_Prior KP_Prior
sleep 1.5
screenshot "$wid" "$E2E_WORK/power.png"
check "KP_Page_Up four times is Power Spectrum again: the bar at x = 204" \
    differs "$E2E_WORK/power.png" 204 469 204 440
keep_artifact "$E2E_WORK/scope.png"

close_window "$wid"
wait_program 10
e2e_finish
