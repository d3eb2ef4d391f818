#!/bin/bash
# Opt-in soak, not run by run_all.sh: under PipeWire's PulseAudio service, the
# default output is unloaded and loaded again RETURNS times (default 30) while
# the capture follows what plays; after every return it must record the
# returned output's monitor again. PipeWire 0.3.65 went on naming the fallback
# to a connected client in about one return in six.
#   bash tests/e2e/stress_default_returns_pipewire.sh [RETURNS]
. "$(dirname "$0")/lib.sh"

returns=${1:-30}
probe=$E2E_LINUX_BUILD/tests/capture_probe
[ -x "$probe" ] || { fail "capture_probe is built"; e2e_finish; }
start_pipewire || { fail "pipewire-pulse starts"; e2e_finish; }
sleep 2.2 # the sinks' first block

# Each return: the speakers go, come back 0.3 s later with a player on them,
# and 1.5 s later the sources the probe records are listed by name.
cat >"$E2E_WORK/return.sh" <<'STEP'
pactl unload-module "$(pactl list short modules | awk '$2 == "module-null-sink" && /sink_name=speakers / { print $1 }')"
sleep 0.3
pactl load-module module-null-sink sink_name=speakers sink_properties=device.description=Speakers >/dev/null
pacat --playback -d speakers --latency-msec=20 --raw </dev/zero >/dev/null 2>&1 &
STEP
cat >"$E2E_WORK/recorded.sh" <<'STEP'
outputs=$(pactl list short source-outputs | awk '{ print $2 }' | sort -u)
echo "RETURN $(pactl list short sources | awk -v ids=" $(echo $outputs) " 'index(ids, " " $1 " ") { print $2 }' | tr '\n' ' ')"
STEP
steps=()
for ((i = 1; i <= returns; i++)); do
    steps+=(run "bash $E2E_WORK/return.sh" watch 1.5 run "bash $E2E_WORK/recorded.sh" watch 0.05)
done
timeout $((returns * 3 + 30)) "$probe" "${steps[@]}" >"$E2E_WORK/probe.out" 2>&1
seen=$(grep -c '^RETURN' "$E2E_WORK/probe.out")
missed=$(grep '^RETURN' "$E2E_WORK/probe.out" | grep -vcx 'RETURN speakers.monitor ')
log "$seen returns, $missed of them not back on the speakers' monitor alone"
check_all "after each of $returns returns the capture records the speakers' monitor ($missed missed)" \
    '[ "$seen" = "$returns" ]' '[ "$missed" = 0 ]'
e2e_finish
