#!/bin/sh
# Runs a command with a private X server on a free display, then stops it.
for n in $(seq 200 260); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    i=0
    while ! DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; do
        i=$((i + 1))
        if [ "$i" -gt 50 ] || ! kill -0 "$xvfb" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        DISPLAY=":$n" "$@"
        status=$?
        kill "$xvfb"
        exit $status
    fi
    kill "$xvfb" 2>/dev/null
done
echo "with-xvfb: no free display" >&2
exit 1
