#!/bin/bash
# Audio-to-photon latency of the Linux program on its own Xvfb and sound
# server: noise bursts into the sink the program listens to, the first changed
# pixel of its window polled through MIT-SHM. Prints the probe's lines: one
# per burst, the median, and where the time went (see README.md).
#
# usage: tools/latency/measure.sh [BURSTS] [PROGRAM SWITCHES...]
#   e.g. tools/latency/measure.sh 30            (paced at the display's 60 fps)
#        tools/latency/measure.sh 30 /fps=0     (uncapped)
#        SOUND_SERVER=pipewire tools/latency/measure.sh 30
#        DISPLAY_SIZE=1024x768 tools/latency/measure.sh 30  (a display that
#          fits every frame on the program's thread: no render threads)
# Build first (cmake --preset linux && cmake --build build/linux).
. "$(dirname "$0")/../../tests/e2e/lib.sh"

bursts=${1:-20}
shift
probe=$E2E_LINUX_BUILD/tools/latency_probe
[ -x "$probe" ] || { log "build $probe first"; exit 2; }

start_xvfb "${DISPLAY_SIZE:-1280x1024}" || exit 1
if [ "${SOUND_SERVER:-}" = pipewire ]; then
    start_pipewire || exit 1
    sink=speakers
else
    start_pulse || exit 1
    sink=sink_a
fi
install_program "$E2E_WORK/app"
export KORVANTA_FRAME_TRACE=$E2E_WORK/frames.txt
run_program $((bursts * 3 + 60)) "$E2E_WORK/app/korvanta" "$@"
window=$(find_window Korvanta) || { log "no window"; program_stderr; exit 1; }
# The start-up message types itself in and out at the bottom left first.
sleep 8
program=$(pgrep -P "$PROGRAM_PID" -x korvanta) || { log "no program process"; exit 1; }

# usage_of PID: CPU ticks of the process, then the wake-ups (context switches)
# of the whole process and of its sound thread (libpulse's "threaded-ml").
usage_of() {
    local task all=0 sound=0 n
    for task in /proc/"$1"/task/*; do
        n=$(awk '/^(non)?voluntary_ctxt_switches/ { s += $2 } END { print s }' "$task/status")
        all=$((all + n))
        [ "$(cat "$task/comm")" = threaded-ml ] && sound=$((sound + n))
    done
    echo "$(awk '{ print $14 + $15 }' /proc/"$1"/stat) $all $sound"
}
# server_ticks: CPU ticks of the sound server's processes.
server_ticks() {
    local pid sum=0
    for pid in "${PULSE_PIDS[@]}"; do
        sum=$((sum + $(awk '{ print $14 + $15 }' /proc/"$pid"/stat)))
    done
    echo "$sum"
}
read -r ticks0 all0 sound0 <<<"$(usage_of "$program")"
server0=$(server_ticks)
start=$EPOCHREALTIME
"$probe" "$window" "$sink" "$bursts" "$KORVANTA_FRAME_TRACE"
status=$?
read -r ticks1 all1 sound1 <<<"$(usage_of "$program")"
server1=$(server_ticks)
awk -v t=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" -v start="$start" -v end="$EPOCHREALTIME" \
    -v a=$((all1 - all0)) -v w=$((sound1 - sound0)) -v server=$((server1 - server0)) 'BEGIN { s = end - start
    printf "program: cpu=%.1f%% wakeups_per_s=%.0f sound_thread_wakeups_per_s=%.0f; sound server: cpu=%.1f%%\n",
        100 * t / hz / s, a / s, w / s, 100 * server / hz / s }'
exit $status
