#!/bin/sh
# include_graph_copies.sh INCLUDE_GRAPH SRC_DIR WORK_DIR: the check passes on
# the source tree, and fails on a copy of it with one line added, for each
# line in the table, naming that line.
graph=$1 src=$2 work=$3
failed=0
"$graph" "$src" >/dev/null || { echo "FAIL: the source tree itself has breaches"; failed=1; }
# file | line added at its top | breach expected
while IFS='|' read -r file line expected; do
    rm -rf "$work" && mkdir -p "$work" && cp -R "$src" "$work/src" || exit 1
    [ -f "$work/src/$file" ] || { echo "FAIL: no $file in the source tree"; failed=1; continue; }
    { echo "$line"; cat "$src/$file"; } >"$work/src/$file"
    out=$("$graph" "$work/src")
    status=$?
    if [ "$status" = 1 ] && printf '%s\n' "$out" | grep -qxF "$expected"; then
        echo "ok: $expected"
    else
        echo "FAIL: $file with '$line' (exit $status) did not give '$expected':"
        printf '%s\n' "$out" | head -5
        failed=1
    fi
done <<'TABLE'
menus/Menu.cpp|#include "../app/Application.h"|climbs out of its folder: menus/Menu.cpp:1 includes ../app/Application.h
menus/Menu.cpp|#include "../app/Application.h"|against the order: menus/Menu.cpp:1 includes ../app/Application.h
audio/AudioSystem.cpp|#include <SDL2/SDL.h>|platform header in the core: audio/AudioSystem.cpp:1 includes <SDL2/SDL.h>
common/Geometry.h|#include <pulse/pulseaudio.h>|platform header in the core: common/Geometry.h:1 includes <pulse/pulseaudio.h>
common/Geometry.h|class Graphics;|against the order: common/Geometry.h:1 declares Graphics of graphics/
graphics/Graphics.h|#include <windows.h>|platform header in the core: graphics/Graphics.h:1 includes <windows.h>
ui/Widget.cpp|#include "SDL.h"|not in the tree: ui/Widget.cpp:1 includes SDL.h
TABLE
rm -rf "$work"
exit $failed
