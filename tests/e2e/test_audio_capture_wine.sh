#!/bin/bash
# The Windows capture path under Wine: DirectSound capture from the default
# device (Wine records through the sound server), the ring read and analysed
# by the same core as on Linux. Wine's mixer has no recording multiplexer and
# loopback of its outputs fails, so the source list is DirectSound's capture
# devices alone, by name.
. "$(dirname "$0")/lib.sh"

probe=$E2E_WIN32_BUILD/tests/capture_probe.exe
[ -f "$probe" ] || { fail "capture_probe.exe is built"; e2e_finish; }

start_xvfb || exit 1
start_pulse || exit 1
# Long enough that no restart gap of the player falls into a measurement.
make_tone "$E2E_WORK/1k.wav" 1000 30 0.5
play_tone sink_a "$E2E_WORK/1k.wav"
start_wine

within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

# Wine's capture may take a moment to deliver its first data.
timeout 60 wine "$probe" list measure 1 measure 2 >"$E2E_WORK/raw.txt" 2>/dev/null
tr -d '\r' <"$E2E_WORK/raw.txt" | awk '$1 != "peak" && $1 != "levels" || ++n[$1] == 2' >"$E2E_WORK/out.txt"
log "probe said: $(tr '\n' ';' <"$E2E_WORK/out.txt")"
check_all "start-up succeeds with the capture devices as the source list" \
    '[ "$(grep "^source " "$E2E_WORK/out.txt" | tr "\n" ";")" = "source 0 Monitor of Sink_A;source 1 Monitor of Sink_B;source 2 PulseAudio;" ]' \
    '! grep -q "^error" "$E2E_WORK/out.txt"'
for c in 1 2; do
    bin=$(field "$E2E_WORK/out.txt" peak "$c")
    check "1 kHz peaks in bin 11-12 (channel $c: $bin)" within "${bin:--1}" 11 12
    level=$(field "$E2E_WORK/out.txt" levels "$c")
    check "levels settle near 0.446 (channel $c: $level)" within "${level:--1}" 0.40 0.47
done

# Without a sound server Wine has no capture device.
PULSE_SERVER=unix:$E2E_WORK/no-such-server timeout 60 wine "$probe" list >"$E2E_WORK/none.txt" 2>/dev/null
check "no capture device: $(tr -d '\r' <"$E2E_WORK/none.txt")" \
    [ "$(tr -d '\r' <"$E2E_WORK/none.txt")" = "error Failed to create direct sound capture." ]

e2e_finish
