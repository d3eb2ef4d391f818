#!/bin/bash
# The case the harness guards against, for real: a test run in a private mount
# namespace (its own /tmp, as in a container or chroot) that shares the
# network with a machine where another X server runs. The other server's
# abstract socket is reachable from inside; the harness must still start and
# drive a server of its own. Needs the right to make a mount namespace (root);
# elsewhere the script says so and checks nothing.
. "$(dirname "$0")/lib.sh"

if ! unshare -m true 2>/dev/null; then
    log "no private mount namespace here (needs root): nothing to check"
    e2e_finish
fi

# The other server, 640 x 480, on the lowest free display: the first one a
# private /tmp makes look free.
Xvfb -displayfd 3 -screen 0 640x480x24 -noreset -nolisten tcp 3>"$E2E_WORK/other.n" >/dev/null 2>&1 &
track $!
wait_until 10 grep -qx '[0-9]*' "$E2E_WORK/other.n"
other=$(head -n 1 "$E2E_WORK/other.n")
check "the other server answers on :$other" bash -c "xdpyinfo -display :$other >/dev/null 2>&1"

# Inside: a fresh /tmp, the harness starts its 1280 x 1024 server and reports
# which display it took and what size the server answering there has. The
# checkout may itself lie under /tmp, so it is reached through a bind mount
# made before the fresh /tmp hides it.
keep=$(mktemp -d /run/korvanta-e2e-repo.XXXXXX) || fail "a folder outside /tmp for the checkout"
inside=$(unshare -m bash -c '
    mount --bind "$1" "$2" || exit 1
    mount -t tmpfs none /tmp || exit 1
    . "$2/tests/e2e/lib.sh"
    start_xvfb 1280x1024 >&2 || exit 1
    echo "$DISPLAY $(xdpyinfo | awk "/dimensions:/ { print \$2 }")"
' inside "$E2E_REPO" "$keep" 2>"$E2E_WORK/inside.err")
status=$?
rmdir "$keep"
log "inside: '$inside' $(tr '\n' ' ' <"$E2E_WORK/inside.err")"
check "the harness starts inside the namespace (status $status)" [ "$status" = 0 ]
read -r display size <<<"$inside"
check "it took a display other than :$other (took $display)" [ -n "$display" -a "$display" != ":$other" ]
check "the server it reaches is its own 1280 x 1024 one (got $size)" [ "$size" = 1280x1024 ]
e2e_finish
