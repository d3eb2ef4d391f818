#!/bin/bash
# Page Down and Page Up walk through the views, and so do the keypad's with
# Num Lock off: in silence Scope is a flat line across y = 250 from x = 40 to
# 755, and Power Spectrum a row of one-pixel bars on the line y = 469.
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

# differs FILE X1 Y1 X2 Y2: the two pixels differ by more than 40 in a channel.
differs() {
    local a b
    a=$(pixel "$1" "$2" "$3")
    b=$(pixel "$1" "$4" "$5")
    set -- $a $b
    local d
    for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
        [ "${d#-}" -gt 40 ] && return 0
    done
    return 1
}
same() { ! differs "$@"; }

run_program 60 "$app/korvanta"
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
pass "window appears"
sleep 1

shot=$E2E_WORK/power.png
screenshot "$wid" "$shot"
check "Power Spectrum: a one-pixel bar at the foot of bar 30" differs "$shot" 204 469 204 440
check "Power Spectrum: nothing above it" same "$shot" 204 468 204 440

send_keys "$wid" Next Next Next Next # Lazy Spectrum A, B, Digital Analyzer, Scope
sleep 1.5                            # the transition has ended
shot=$E2E_WORK/scope.png
screenshot "$wid" "$shot"
check "Scope: the silent trace crosses the middle at y = 250" differs "$shot" 400 250 400 150
check "Scope: it starts at x = 40" differs "$shot" 42 250 42 150
check "Scope: it ends at x = 755" differs "$shot" 753 250 753 150
check "Scope: nothing left of it" same "$shot" 20 250 20 150
check "Scope: nothing right of it" same "$shot" 780 250 780 150
keep_artifact "$shot"

send_keys "$wid" Prior Prior Prior Prior
sleep 1.5
shot=$E2E_WORK/back.png
screenshot "$wid" "$shot"
check "Page Up four times is Power Spectrum again" differs "$shot" 204 469 204 440

# With Num Lock off the keypad keys do the same, as on Windows.
check "Num Lock is off" sh -c "xset q | grep -q 'Num Lock: *off'"
send_keys "$wid" KP_Next KP_Next KP_Next KP_Next
sleep 1.5
shot=$E2E_WORK/kp_scope.png
screenshot "$wid" "$shot"
check "KP_Page_Down four times is Scope" differs "$shot" 400 250 400 150
send_keys "$wid" KP_Prior KP_Prior KP_Prior KP_Prior
sleep 1.5
shot=$E2E_WORK/kp_back.png
screenshot "$wid" "$shot"
check "KP_Page_Up four times is Power Spectrum again" differs "$shot" 204 469 204 440

# KP_Delete clears the messages the view changes left at the bottom left
# (the region is above the spectrum's labels).
messages=220x28+5+430
colours() { convert "$1" -crop "$messages" +repage -format %k info:; }
screenshot "$wid" "$E2E_WORK/messages.png"
send_keys "$wid" KP_Delete
sleep 0.3
screenshot "$wid" "$E2E_WORK/cleared.png"
check "KP_Delete clears the messages ($(colours "$E2E_WORK/messages.png") colours, then $(colours "$E2E_WORK/cleared.png"))" \
    [ "$(colours "$E2E_WORK/messages.png")" -gt 3 -a "$(colours "$E2E_WORK/cleared.png")" -le 3 ]

close_window "$wid"
wait_program 10
e2e_finish
