#!/bin/bash
# startup_trace.sh [-n RUNS] [--cpus LIST] PROGRAM [OTHER_PROGRAM]: start-up
# of the live window, from exec to the first frame's audio read (the window
# is shown next) and to its present, read from the frame trace
# (KORVANTA_FRAME_TRACE); with a second program the two start in turn, A B A
# B, on one private Xvfb and PulseAudio, so that both see the same machine.
# Each run has a fresh home but keeps one cache folder (XDG_CACHE_HOME) per
# program, as a user's second start does; --cold empties it before each run.
# Prints every run and the medians; the load average comes first and last.
set -u
runs=10 cpus="" cold=0
while [ $# -gt 0 ]; do
    case $1 in
    -n) runs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --cold) cold=1; shift ;;
    *) break ;;
    esac
done
[ $# -ge 1 ] || { sed -n '2,10p' "$0"; exit 2; }
programs=("$@")
. "$(dirname "$0")/../tests/e2e/lib.sh"
start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

# one_run INDEX: prints "read_ms present_ms" of one start of program INDEX.
one_run() {
    local program=${programs[$1]} trace=$E2E_WORK/trace.txt stamp=$E2E_WORK/exec.txt cache=$E2E_WORK/cache$1
    [ "$cold" = 1 ] && rm -rf "$cache"
    rm -rf "$E2E_WORK/home" && mkdir -p "$E2E_WORK/home" "$cache"
    rm -f "$trace" "$stamp"
    HOME=$E2E_WORK/home XDG_CACHE_HOME=$cache KORVANTA_FRAME_TRACE=$trace "${pin[@]}" \
        perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC \
        -e 'open(my $f, ">", shift) or die; printf $f "%.6f\n", clock_gettime(CLOCK_MONOTONIC); close $f; exec @ARGV' \
        "$stamp" "$program" >/dev/null 2>&1 &
    local pid=$!
    wait_until 10 test -s "$trace"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    awk -v exec_at="$(cat "$stamp")" 'NR == 1 { printf "%.1f %.1f\n", ($1 - exec_at) * 1000, ($2 - exec_at) * 1000 }' "$trace"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2); else print "NA" }'; }

uptime
for index in "${!programs[@]}"; do one_run "$index" >/dev/null; done # warm-up
for run in $(seq "$runs"); do
    for index in "${!programs[@]}"; do
        line=$(one_run "$index")
        echo "$index $line" >>"$E2E_WORK/results"
        echo "run $run ${programs[$index]}: exec->first read ${line% *} ms, exec->first present ${line#* } ms"
    done
done
for index in "${!programs[@]}"; do
    read_ms=$(awk -v i="$index" '$1 == i { print $2 }' "$E2E_WORK/results" | median)
    present_ms=$(awk -v i="$index" '$1 == i { print $3 }' "$E2E_WORK/results" | median)
    echo "median ${programs[$index]}: exec->first read $read_ms ms, exec->first present $present_ms ms (n=$runs${cpus:+, cpus $cpus}$([ "$cold" = 1 ] && echo ", cold cache"))"
done
uptime
