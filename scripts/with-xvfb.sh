#!/bin/sh
# Runs a command with a private X server (see own-xvfb.sh), then stops it.
. "$(dirname "$0")/own-xvfb.sh"
if ! xvfb_start 1280x1024 /dev/null; then
    echo "with-xvfb: no private X server" >&2
    exit 1
fi
DISPLAY=$XVFB_DISPLAY "$@"
status=$?
kill "$XVFB_PID"
exit $status
