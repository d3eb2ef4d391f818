#!/bin/bash
# The latency tool stays runnable: four bursts through tools/latency/measure.sh
# on its own Xvfb and PulseAudio; every burst is seen, the program's frame
# trace splits each into parts that add up to its latency, and the program's
# CPU and its sound thread's wake-ups are reported.
. "$(dirname "$0")/lib.sh"

[ -x "$E2E_LINUX_BUILD/tools/latency_probe" ] || { fail "latency_probe is built"; e2e_finish; }

out=$(bash "$E2E_REPO/tools/latency/measure.sh" 4 2>&1)
status=$?
log "tool said: $(tr '\n' ';' <<<"$out")"
check "measure.sh exits 0 (got $status)" [ "$status" -eq 0 ]
check "all four bursts change the picture" [ "$(grep -c '^burst [0-9]*: [0-9.]* ms$' <<<"$out")" -eq 4 ]

# Per burst: the five parts add up to the latency (each printed to 0.1 ms), the
# wait for the next audio read is under two frame periods at 60 fps, and no
# part but the capture (the onset estimate's error) is negative.
parts_ok() {
    awk '
        /^burst [0-9]+: [0-9.]+ ms$/ { sub(":", "", $2); latency[$2] = $3 }
        /^parts [0-9]+:/ {
            sub(":", "", $2); n++
            for (i = 3; i <= 7; i++) { split($i, kv, "="); part[kv[1]] = kv[2] }
            sum = part["capture"] + part["wait"] + part["extra"] + part["render"] + part["seen"]
            d = sum - latency[$2]
            if (d < -0.35 || d > 0.35) { print "burst " $2 ": parts add to " sum; bad = 1 }
            if (part["wait"] < 0 || part["wait"] > 34) { print "burst " $2 ": wait " part["wait"]; bad = 1 }
            if (part["extra"] < 0 || part["render"] <= 0 || part["seen"] < -2) { print "burst " $2 ": " $0; bad = 1 }
        }
        END { exit bad || n != 4 }' <<<"$out"
}
check "each burst's parts add up to its latency" parts_ok

median=$(sed -n 's/^median_ms=\([0-9.]*\) .*/\1/p' <<<"$out")
check "the median is between 1 and 100 ms (${median:-none})" \
    awk -v m="${median:--1}" 'BEGIN { exit !(m >= 1 && m <= 100) }'
usage=$(grep '^program: ' <<<"$out")
check "the program's CPU and its sound thread's wake-ups are reported ($usage)" \
    awk -v line="$usage" 'BEGIN { exit !(match(line, /cpu=[0-9.]+%/) &&
        match(line, /sound_thread_wakeups_per_s=[1-9][0-9]*/)) }'
e2e_finish
