# Sourced by the test harnesses (POSIX sh). Starts a private Xvfb that picks a
# free display itself (-displayfd) and accepts that display only while the
# server answering there is that very process: in a container sharing the
# network namespace, a client can otherwise reach a stranger's server through
# the abstract socket of the same number.

# xvfb_owns PID N: the process is alive and every X socket listening for
# display N in this network namespace (abstract name or path) is one of its
# file descriptors; there must be at least one.
xvfb_owns() {
    kill -0 "$1" 2>/dev/null || return 1
    _xvfb_own=$(for _xvfb_fd in /proc/"$1"/fd/*; do readlink "$_xvfb_fd"; done 2>/dev/null |
        sed -n 's/^socket:\[\([0-9]*\)\]$/\1/p')
    _xvfb_listeners=$(awk -v abstract="@/tmp/.X11-unix/X$2" -v path="/tmp/.X11-unix/X$2" \
        '$4 == "00010000" && ($8 == abstract || $8 == path) { print $7 }' /proc/net/unix)
    [ -n "$_xvfb_listeners" ] || return 1
    for _xvfb_inode in $_xvfb_listeners; do
        printf '%s\n' "$_xvfb_own" | grep -qx "$_xvfb_inode" || return 1
    done
}

# xvfb_start WIDTHxHEIGHT LOG: starts the server (XVFB_COMMAND, Xvfb unless a
# test of this file says otherwise). On success XVFB_PID is the server and
# XVFB_DISPLAY its display (":N"); otherwise the server is stopped, the reason
# goes to stderr and the result is 1.
xvfb_start() {
    _xvfb_number=$(mktemp) || return 1
    ${XVFB_COMMAND:-Xvfb} -displayfd 3 -screen 0 "${1}x24" -noreset -nolisten tcp \
        3>"$_xvfb_number" >"$2" 2>&1 &
    XVFB_PID=$!
    XVFB_DISPLAY=
    _xvfb_wait=0
    # The server writes "N\n" once it accepts connections.
    until grep -q '^[0-9][0-9]*$' "$_xvfb_number"; do
        _xvfb_wait=$((_xvfb_wait + 1))
        if [ "$_xvfb_wait" -gt 100 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "Xvfb (pid $XVFB_PID) reported no display" >&2
            kill "$XVFB_PID" 2>/dev/null
            rm -f "$_xvfb_number"
            return 1
        fi
        sleep 0.1
    done
    _xvfb_n=$(head -n 1 "$_xvfb_number")
    rm -f "$_xvfb_number"
    if DISPLAY=":$_xvfb_n" xdpyinfo >/dev/null 2>&1 && xvfb_owns "$XVFB_PID" "$_xvfb_n"; then
        XVFB_DISPLAY=":$_xvfb_n"
        return 0
    fi
    echo "refusing display :$_xvfb_n: the server answering there is not Xvfb pid $XVFB_PID" >&2
    kill "$XVFB_PID" 2>/dev/null
    return 1
}
