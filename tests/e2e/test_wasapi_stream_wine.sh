#!/bin/bash
# The program's WASAPI stream reading real packets under Wine: capture
# endpoints (monitors of sinks playing a 1 kHz sine at 0.5), each in its own
# mix format, converted to 44.1 kHz 16-bit stereo, keep the sine's level and
# frequency: Sink_A is 44.1 kHz stereo float; Sink_51 and Sink_Centre are
# 48 kHz 5.1 float with the sine on the front pair and on the centre alone
# (-3 dB per side). Loopback of every output fails under Wine 8, as the
# program expects (it then records the default capture device).
. "$(dirname "$0")/lib.sh"

probe=$E2E_WIN32_BUILD/tests/WasapiStreamProbe.exe
[ -f "$probe" ] || { fail "WasapiStreamProbe.exe is built"; e2e_finish; }

start_pulse || exit 1
map51=front-left,front-right,front-center,lfe,rear-left,rear-right
for sink in sink_51:Sink_51 sink_centre:Sink_Centre; do
    pactl load-module module-null-sink sink_name="${sink%%:*}" rate=48000 channels=6 channel_map=$map51 \
        sink_properties=device.description="${sink#*:}" >/dev/null
    pacat --playback -d "${sink%%:*}" --latency-msec=20 --raw </dev/zero >/dev/null 2>&1 &
    track $!
done
make_tone "$E2E_WORK/1k.wav" 1000 30 0.5
play_tone sink_a "$E2E_WORK/1k.wav"
# play_51 SINK FILE REMIX: six channels at 48 kHz, the sine where REMIX puts it.
play_51() {
    sox -n -r 48000 -b 16 -c 1 -t wav - synth 30 sine 1000 vol 0.5 2>/dev/null |
        sox - "$2" remix $3 2>/dev/null
    (while true; do paplay --device="$1" --channel-map=$map51 "$2" || break; done) >/dev/null 2>&1 &
    track $!
}
play_51 sink_51 "$E2E_WORK/front.wav" "1 1 0 0 0 0"
play_51 sink_centre "$E2E_WORK/centre.wav" "0 0 1 0 0 0"
start_wine

within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# expect ENDPOINT RATE CHANNELS RMS_LOW RMS_HIGH
expect() {
    local out=$E2E_WORK/$1.txt rate channels frames rms hertz
    timeout 90 wine "$probe" "$1" 5 >"$E2E_WORK/raw.txt" 2>/dev/null
    tr -d '\r' <"$E2E_WORK/raw.txt" >"$out"
    log "$1: $(tr '\n' ';' <"$out")"
    read -r _ rate channels _ _ < <(grep '^format ' "$out")
    read -r _ frames < <(grep '^frames ' "$out")
    read -r _ rms hertz < <(grep '^tone ' "$out")
    check_all "$1 opens in its mix format (${rate:-?} Hz, ${channels:-?} channels) without error" \
        "[ '${rate:-}' = $2 ] && [ '${channels:-}' = $3 ]" "! grep -q '^error' '$out'"
    # Wine's first packet comes after 0.9-2 s; the rest of the 5 s must all arrive.
    check "$1: at least 3 s of frames at 44.1 kHz (${frames:-0})" [ "${frames:-0}" -ge 132300 ]
    check "$1: the level is kept: RMS ${rms:-?} ($4-$5 expected)" within "${rms:-0}" "$4" "$5"
    check "$1: the frequency is kept: ${hertz:-?} Hz" within "${hertz:-0}" 999.5 1000.5
}

expect "Monitor of Sink_A" 44100 2 0.350 0.357
expect "Monitor of Sink_51" 48000 6 0.350 0.357
expect "Monitor of Sink_Centre" 48000 6 0.247 0.253 # 0.25: -3 dB into each side
check_all "loopback is tried on the outputs and fails on each under Wine 8" \
    'grep -q "^loopback " "$E2E_WORK/Monitor of Sink_A.txt"' \
    '! grep -q "^loopback 1" "$E2E_WORK/Monitor of Sink_A.txt"'
e2e_finish
