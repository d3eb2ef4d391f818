#!/bin/bash
# Log Spectrum with real sound through the sound server: sines of 100 Hz,
# 1 kHz and 10 kHz stand under the axis labels "100", "1k" and "10k" (band j
# of 54 covers x = 22 + 14j to 35 + 14j in the 800 x 500 window), at the
# height of their level, on Linux (reached by Page Down from Amoeba Scope) and
# under Wine (named by /visualization, then left by Page Up and reached again by
# Page Down).
. "$(dirname "$0")/lib.sh"

# log_peak FILE: prints "BAND HEIGHT MEDIAN CENTRES": the tallest band (its
# middle column against the gap right of it, upward from the baseline at
# y = 470), and the x centres of the labels in the strip below it.
log_peak() {
    convert "$1" -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
w = 800
def px(x, y):
    i = (y * w + x) * 3
    return data[i:i + 3]
heights = []
for j in range(54):
    bar, gap = 22 + 14 * j + 6, 22 + 14 * j + 13
    y = 469
    while y > 60 and max(abs(a - b) for a, b in zip(px(bar, y), px(gap, y))) > 24:
        y -= 1
    heights.append(469 - y)
top = max(range(54), key=lambda j: heights[j])
inked = [any(max(px(x, y)) > 140 for y in range(476, 492)) for x in range(w)]
# Runs of inked columns; the glyphs of one label are at most 4 px apart.
runs = []
for x in range(w):
    if inked[x]:
        if runs and x - runs[-1][1] <= 5:
            runs[-1][1] = x
        else:
            runs.append([x, x])
print(top, heights[top], sorted(heights)[27], ",".join(str((a + b) // 2) for a, b in runs))
'
}

# check_log_tone LABEL HZ LABEL_INDEX: plays the sine; its tallest band lies
# under the label counted LABEL_INDEX from the left (50 100 200 500 1k 2k 5k
# 10k Hz). At 0.3 of full scale (-10.5 dB) it is (1 - 10.46 / 72) x 400 =
# 342 px tall, its peak marker 2 px above that. Under Wine on a busy machine a
# screenshot now and then finds the band 11 px (2 dB) short; 3 dB is allowed.
check_log_tone() {
    local tone=$E2E_WORK/tone_$2.wav shot=$E2E_WORK/log_$1_$2.png band height median centres
    [ -f "$tone" ] || make_tone "$tone" "$2" 4 0.3
    play_tone sink_a "$tone"
    sleep 2.5
    screenshot "$wid" "$shot"
    stop_tone "$LAST_PLAYER"
    read -r band height median centres < <(log_peak "$shot")
    IFS=, read -r -a labels <<<"$centres"
    local label=${labels[$3]:-0} middle=$((22 + 14 * band + 6))
    check_all "$1: $2 Hz stands at band $band (x $middle) under the label at x $label of $centres, $height px against a median of $median" \
        '[ "${#labels[@]}" = 9 ]' "[ $((middle - label)) -le 14 ]" "[ $((label - middle)) -le 14 ]" \
        "[ $height -gt $((median + 60)) ]" "[ $height -ge 326 ] && [ $height -le 348 ]"
    keep_artifact "$shot"
}

# check_log_program LABEL COMMAND...; with NEXT_VIEW set, Page Down first;
# with ROUND_TRIP set, Page Up to Amoeba Scope afterwards (no labels in the
# strip) and Page Down back to Log Spectrum, where 1 kHz stands again.
check_log_program() {
    local label=$1
    shift
    run_program 120 "$@"
    wid=$(find_window Korvanta 60) || { fail "$label: window appears"; program_stderr | tail -5; return; }
    sleep 4 # the start-up messages have left the label strip
    [ -z "$NEXT_VIEW" ] || { send_keys "$wid" Next; sleep 1.5; }
    check_log_tone "$label" 100 1
    check_log_tone "$label" 1000 4
    check_log_tone "$label" 10000 7
    if [ -n "$ROUND_TRIP" ]; then
        send_keys "$wid" Prior
        sleep 1.5
        screenshot "$wid" "$E2E_WORK/amoeba_$label.png"
        local band height median centres
        read -r band height median centres < <(log_peak "$E2E_WORK/amoeba_$label.png")
        check "$label: Page Up leaves Log Spectrum (label strip: ${centres:-empty})" \
            [ "$(tr ',' '\n' <<<"$centres" | grep -c .)" != 9 ]
        send_keys "$wid" Next
        sleep 1.5
        check_log_tone "$label after Page Down" 1000 4
    fi
    close_window "$wid"
    wait_program 30
}

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"
NEXT_VIEW=1 check_log_program linux "$app/korvanta" '/visualization=Amoeba Scope'

start_wine
install_program "$E2E_WORK/win" win32
NEXT_VIEW= ROUND_TRIP=1 check_log_program wine wine "$E2E_WORK/win/Korvanta.exe" '/visualization=Log Spectrum'

e2e_finish
