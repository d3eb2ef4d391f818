#!/bin/bash
# The harness drives only an X server it started itself. A display answered by
# another process is refused: in a container sharing the network namespace,
# the private Xvfb may fail to listen while clients still reach an outside
# server of the same number through its abstract socket.
. "$(dirname "$0")/lib.sh"

fails() { ! "$@"; }
answers() { xdpyinfo -display "$1" >/dev/null 2>&1; }
alive() { kill -0 "$1" 2>/dev/null; }

start_xvfb 640x480 || exit 1
ours=$XVFB_PID
check "the started Xvfb (pid $ours) serves $DISPLAY" xvfb_owns "$ours" "${DISPLAY#:}"
check "a client reaches $DISPLAY" answers "$DISPLAY"

# Another server on the machine, started outside the harness.
Xvfb -displayfd 3 -screen 0 640x480x24 -noreset -nolisten tcp 3>"$E2E_WORK/stranger.n" >/dev/null 2>&1 &
stranger=$!
track "$stranger"
wait_until 10 grep -qx '[0-9]*' "$E2E_WORK/stranger.n"
other=$(head -n 1 "$E2E_WORK/stranger.n")
check "the other server answers on :$other" answers ":$other"
check "its display is not taken for the started server's" fails xvfb_owns "$ours" "$other"
check "it is taken for its own server's" xvfb_owns "$stranger" "$other"

# An Xvfb that stays up and reports the other server's display, as one that
# could not listen would leave it.
cat >"$E2E_WORK/stray-xvfb" <<EOF
#!/bin/sh
while [ \$# -gt 0 ]; do
    [ "\$1" = -displayfd ] && fd=\$2
    shift
done
eval "echo $other >&\$fd"
exec sleep 60
EOF
chmod +x "$E2E_WORK/stray-xvfb"
ours_display=$DISPLAY
XVFB_COMMAND=$E2E_WORK/stray-xvfb
check "start_xvfb refuses a display another server answers" fails start_xvfb 640x480
check "the refusal names the display: $(cat "$E2E_WORK/xvfb.refused")" \
    grep -q "^refusing display :$other:" "$E2E_WORK/xvfb.refused"
check "the refused server is stopped" fails alive "$XVFB_PID"
check "DISPLAY stays $ours_display (is $DISPLAY)" [ "$DISPLAY" = "$ours_display" ]

XVFB_COMMAND=false
check "start_xvfb fails when the server reports no display" fails start_xvfb 640x480
unset XVFB_COMMAND

# check_all fails when any one of its conditions fails.
failures_of() { (E2E_FAILURES=0; check_all "probe" "$@" >/dev/null; echo "$E2E_FAILURES"); }
check "check_all passes when every condition holds" [ "$(failures_of true '[ 1 = 1 ]')" = 0 ]
check "check_all fails on a failing last condition" [ "$(failures_of true '[ 1 = 2 ]')" = 1 ]
check "check_all fails on a failing first condition" [ "$(failures_of false true)" = 1 ]

e2e_finish
