#!/bin/bash
# The real capture path on Linux: a private sound server with two null sinks,
# a 1 kHz tone played into one and 440 Hz into the other; the program's
# capture and analysis (through capture_probe) must hear the tone of the
# source it records from (by default the default sink's monitor), move to the
# other source on request without touching the system default, and fail
# start-up cleanly without a server.
. "$(dirname "$0")/lib.sh"

probe=$E2E_LINUX_BUILD/tests/capture_probe
[ -x "$probe" ] || { fail "capture_probe is built"; e2e_finish; }

start_pulse || exit 1
# Remembers per application where its streams were moved, as desktops do.
pactl load-module module-stream-restore >/dev/null
# Long enough that no restart gap of the player falls into a measurement.
make_tone "$E2E_WORK/1k.wav" 1000 30 0.5
make_tone "$E2E_WORK/440.wav" 440 30 0.5
play_tone sink_a "$E2E_WORK/1k.wav"
play_tone sink_b "$E2E_WORK/440.wav"

# field OUTPUT KEY N: the Nth word after KEY on the line starting with KEY,
# of the Mth such line (M defaults to 1).
field() { awk -v key="$2" -v n="$3" -v m="${4:-1}" '$1 == key { if (++seen == m) print $(n + 1) }' <<<"$1"; }
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

out=$(timeout 30 "$probe" list measure 2 select "Monitor of Sink_B" measure 1.5 2>&1)
log "probe said: $(tr '\n' ';' <<<"$out")"
lists() { grep -q "^source [0-9]* $1\$" <<<"$out"; }
check_all "sources list both monitors by description" 'lists "Monitor of Sink_A"' 'lists "Monitor of Sink_B"'

for c in 1 2; do
    bin=$(field "$out" peak "$c" 1)
    check "1 kHz on the default sink's monitor peaks in bin 11-12 (channel $c: $bin)" within "${bin:--1}" 11 12
    level=$(field "$out" levels "$c" 1)
    # Half-scale sine: 1.4 x 0.5 x 2 / pi.
    check "levels settle near 0.446 (channel $c: $level)" within "${level:--1}" 0.42 0.47
done

check "selecting the second monitor succeeds" [ "$(field "$out" selected 1)" = 1 ]
for c in 1 2; do
    bin=$(field "$out" peak "$c" 2)
    check "after the switch 440 Hz peaks in bin 5 (channel $c: $bin)" [ "$bin" = 5 ]
done
check "the system default source is unchanged" \
    bash -c "pactl info | grep -q '^Default Source: sink_a.monitor$'"

# A choice lasts for the run: the next start records what plays again, even
# though the server remembers where the stream was moved.
out=$(timeout 30 "$probe" measure 2 2>&1)
check "the next start records the default sink's monitor (peak $(field "$out" peak 1))" \
    within "$(field "$out" peak 1)" 11 12

# Without capture devices the stream cannot be made; without a server nothing can.
for module in $(pactl list short modules | awk '$2 == "module-null-sink" { print $1 }'); do
    pactl unload-module "$module"
done
out=$(timeout 30 "$probe" measure 0.1 2>&1)
check "no capture device: '$out'" [ "$out" = "error Failed to create direct sound capture buffer." ]

out=$(PULSE_SERVER=unix:$E2E_WORK/no-such-server timeout 30 "$probe" list 2>&1)
check "no sound server: '$out'" [ "$out" = "error Failed to create direct sound capture." ]

# The program itself then stops at start-up with the error box.
start_xvfb || exit 1
install_program "$E2E_WORK/app"
PULSE_SERVER=unix:$E2E_WORK/no-such-server run_program 30 "$E2E_WORK/app/korvanta"
box=$(find_window Error 15) && send_keys "$box" Return
wait_program 15
check "start-up without a sound server exits 255 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 255 ]
check "the error names the audio step and the cause" \
    grep -qzP 'Error: Failed to initialize audio system\.\n\nFailed to create direct sound capture\.\n' "$E2E_WORK/program.err"

e2e_finish
