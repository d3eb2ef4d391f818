#!/bin/bash
# Audio-to-photon latency of the Linux program on its own Xvfb and PulseAudio:
# noise bursts into the sink the program listens to, the first changed pixel
# of its window polled through MIT-SHM. Prints the probe's lines; the last one
# holds the median.
#
# usage: tools/latency/measure.sh [BURSTS] [PROGRAM SWITCHES...]
#   e.g. tools/latency/measure.sh 20 /fps=0     (uncapped)
# Build first (cmake --preset linux && cmake --build build/linux).
. "$(dirname "$0")/../../tests/e2e/lib.sh"

bursts=${1:-20}
shift
probe=$E2E_LINUX_BUILD/tools/latency_probe
[ -x "$probe" ] || { log "build $probe first"; exit 2; }

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
install_program "$E2E_WORK/app"
run_program $((bursts * 3 + 60)) "$E2E_WORK/app/korvanta" "$@"
window=$(find_window Korvanta) || { log "no window"; program_stderr; exit 1; }
# The start-up message types itself in and out at the bottom left first.
sleep 8
"$probe" "$window" sink_a "$bursts"
