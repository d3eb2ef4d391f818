#!/bin/bash
# Direct3D 9 under Wine draws the views and the mid-transition frames
# (the upside-down one culled) like the reference pictures of the software
# device: within 8/255 a channel, with at most 200 pixels beyond that.
. "$(dirname "$0")/lib.sh"

start_xvfb || exit 1
start_wine
out=$E2E_WORK/pictures
mkdir -p "$out"
timeout 120 wine "$E2E_WIN32_BUILD/tests/ViewPicturesD3D9.exe" 'Z:'"${out//\//\\}" \
    >"$E2E_WORK/wine.out" 2>"$E2E_WORK/wine.err"
status=$?
tr -d '\r' <"$E2E_WORK/wine.err" >&2
check "the Windows program drew every picture" test "$status" = 0

for reference in "$E2E_REPO"/tests/data/views/*.png; do
    case $reference in *.actual.png | *.diff.png) continue ;; esac
    name=$(basename "$reference" .png)
    if [ ! -s "$out/$name.ppm" ]; then
        fail "$name: no picture from Direct3D 9"
        continue
    fi
    convert "$out/$name.ppm" "$out/$name.png"
    check "$name matches its reference on Direct3D 9" matches_reference "$out/$name.png" "$reference" 3.2 200
done
e2e_finish
