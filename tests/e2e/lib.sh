#!/bin/bash
# End-to-end harness: each test script sources this file, starts what it needs
# (an X server, a sound server, a Wine prefix), drives the program with real
# input and checks what it shows. Everything started here is stopped by PID
# when the script exits.

E2E_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_LINUX_BUILD=${E2E_LINUX_BUILD:-$E2E_REPO/build/linux}
E2E_WIN32_BUILD=${E2E_WIN32_BUILD:-$E2E_REPO/build/win32}
E2E_PIDS=()
E2E_FAILURES=0
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/korvanta-e2e.XXXXXX")
E2E_NAME=$(basename "$0" .sh)
# Where failing screenshots are kept for a person to look at.
E2E_ARTIFACTS=${E2E_ARTIFACTS:-$E2E_REPO/build/e2e-artifacts/$E2E_NAME}

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
    done
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k >/dev/null 2>&1
    fi
    sleep 0.2
    for pid in "${E2E_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null
    done
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

log() { echo "[$E2E_NAME] $*"; }

pass() { log "ok: $*"; }

fail() {
    log "FAIL: $*"
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# check DESCRIPTION COMMAND...: passes when the command succeeds. The command
# is one simple command: in `check "x" a && b` the check sees only a.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# check_all DESCRIPTION CONDITION...: passes when every condition, a command
# line in one string evaluated here, succeeds; each failing one is named.
check_all() {
    local what=$1 condition failed=0
    shift
    for condition in "$@"; do
        if ! eval "$condition"; then
            log "condition failed: $condition"
            failed=1
        fi
    done
    if [ "$failed" = 0 ]; then pass "$what"; else fail "$what"; fi
}

# Exit status of the whole script: non-zero when any check failed.
e2e_finish() {
    if [ "$E2E_FAILURES" -ne 0 ]; then
        log "$E2E_FAILURES check(s) failed"
        exit 1
    fi
    log "all checks passed"
    exit 0
}

# Remember a background process so that cleanup stops it.
track() { E2E_PIDS+=("$1"); }

wait_until() { # wait_until SECONDS COMMAND...: polls every 0.1 s
    local limit=$1 i=0
    shift
    while ! "$@" >/dev/null 2>&1; do
        i=$((i + 1))
        [ "$i" -ge $((limit * 10)) ] && return 1
        sleep 0.1
    done
    return 0
}

# --- X server -------------------------------------------------------------

. "$E2E_REPO/scripts/own-xvfb.sh"

# start_xvfb [WIDTHxHEIGHT]: a private server on a display it picked itself,
# refused unless the server answering there is the one started.
start_xvfb() {
    local size=${1:-1280x1024}
    if ! xvfb_start "$size" "$E2E_WORK/xvfb.log" 2>"$E2E_WORK/xvfb.refused"; then
        log "could not start Xvfb: $(cat "$E2E_WORK/xvfb.refused")"
        return 1
    fi
    track "$XVFB_PID"
    export DISPLAY=$XVFB_DISPLAY
}

# start_window_manager: openbox on the server, so that windows are placed and
# sized as a desktop does (size hints honoured); returns once it manages.
start_window_manager() {
    openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
    track $!
    wait_until 10 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || {
        log "the window manager did not start: $(cat "$E2E_WORK/openbox.log")"
        return 1
    }
}

# --- sound server -----------------------------------------------------------

# start_pulse [mic|desktop]: a private PulseAudio with two null sinks, sink_a
# and sink_b, each kept awake by a low-latency stream of silence. The default
# source is sink_a's monitor, so the program hears what is played into sink_a;
# with "mic" it is instead a null source "mic" (described as "Mic"), as on a
# desktop whose default input is a microphone. "desktop" names things as a
# desktop does: sinks "speakers" (Speakers, the default) and "headphones"
# (Headphones), and a null source "microphone" (Microphone) as default source.
start_pulse() {
    local dir=$E2E_WORK/pulse default_sink=sink_a default_source=sink_a.monitor
    local -a sinks=(sink_a Sink_A sink_b Sink_B)
    local extra=
    case ${1:-} in
    mic)
        default_source=mic
        extra="load-module module-null-source source_name=mic description=Mic"
        ;;
    desktop)
        sinks=(speakers Speakers headphones Headphones)
        default_sink=speakers default_source=microphone
        extra="load-module module-null-source source_name=microphone description=Microphone"
        ;;
    esac
    mkdir -p "$dir/home" "$dir/runtime"
    export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime PULSE_RUNTIME_PATH=$dir/runtime
    export PULSE_SERVER=unix:$dir/runtime/native
    PULSE_SINKS=()
    {
        echo "load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/runtime/native"
        local i
        for ((i = 0; i < ${#sinks[@]}; i += 2)); do
            echo "load-module module-null-sink sink_name=${sinks[i]} sink_properties=device.description=${sinks[i + 1]}"
            PULSE_SINKS+=("${sinks[i]}")
        done
        echo "$extra"
        echo "set-default-sink $default_sink"
        echo "set-default-source $default_source"
    } >"$dir/server.pa"
    launch_pulse
}

# launch_pulse: starts the server start_pulse (or start_pipewire) set up,
# again after kill_pulse; PULSE_PIDS are the server's processes.
launch_pulse() {
    [ "${SOUND_SERVER:-}" = pipewire ] && { launch_pipewire; return; }
    local dir=$E2E_WORK/pulse
    pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --system=false \
        --log-target=file:"$dir/pulse.log" >/dev/null 2>&1 &
    PULSE_PIDS=($!)
    track "$!"
    if ! wait_until 10 pactl info; then
        log "could not start PulseAudio"
        return 1
    fi
    keep_awake "${PULSE_SINKS[@]}"
}

# start_pipewire: the desktop of "start_pulse desktop" served by PipeWire's
# PulseAudio service instead: pipewire, wireplumber (the session manager that
# keeps the defaults) and pipewire-pulse, on a private D-Bus session bus.
# launch_pulse and kill_pulse then restart and kill these three.
start_pipewire() {
    local dir=$E2E_WORK/pipewire bus
    mkdir -p "$dir/home" "$dir/runtime"
    export HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime PIPEWIRE_RUNTIME_DIR=$dir/runtime DISABLE_RTKIT=1
    export PULSE_RUNTIME_PATH=$dir/runtime/pulse
    export PULSE_SERVER=unix:$dir/runtime/pulse/native
    # The players must stay on the sinks they name. The session manager would
    # otherwise move them to a new default sink, and put every later player of
    # the same program where the harness last moved one (all players are
    # paplay), so a tone could leak into the other sink.
    mkdir -p "$HOME/.config/wireplumber/main.lua.d" "$HOME/.config/wireplumber/policy.lua.d"
    echo 'stream_defaults.properties["restore-target"] = false' \
        >"$HOME/.config/wireplumber/main.lua.d/51-players-keep-their-sinks.lua"
    echo 'default_policy.policy["follow"] = false' \
        >"$HOME/.config/wireplumber/policy.lua.d/51-players-keep-their-sinks.lua"
    # Without systemd (a container, a chroot) the logind module fails to start
    # and the session manager then never takes the defaults; the tests use no
    # Bluetooth, the only part that wants it.
    mkdir -p "$HOME/.config/wireplumber/bluetooth.lua.d"
    echo 'bluez_monitor.properties["with-logind"] = false' \
        >"$HOME/.config/wireplumber/bluetooth.lua.d/51-no-logind.lua"
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    track "${bus##*$'\n'}"
    SOUND_SERVER=pipewire
    PULSE_SINKS=(speakers headphones)
    launch_pulse
}

# launch_pipewire: the three daemons, then the desktop's sinks and source,
# created again on every start as a desktop's devices would appear.
launch_pipewire() {
    local dir=$E2E_WORK/pipewire
    pipewire >>"$dir/pipewire.log" 2>&1 &
    PULSE_PIDS=($!)
    track $!
    wait_until 5 test -S "$dir/runtime/pipewire-0" || { log "could not start PipeWire"; return 1; }
    wireplumber >>"$dir/wireplumber.log" 2>&1 &
    PULSE_PIDS+=($!)
    track $!
    pipewire-pulse >>"$dir/pipewire-pulse.log" 2>&1 &
    PULSE_PIDS+=($!)
    track $!
    wait_until 10 pactl info || { log "could not start pipewire-pulse"; return 1; }
    pactl load-module module-null-sink sink_name=speakers sink_properties=device.description=Speakers >/dev/null
    pactl load-module module-null-sink sink_name=headphones sink_properties=device.description=Headphones >/dev/null
    pactl load-module module-null-sink sink_name=microphone media.class=Audio/Source/Virtual \
        sink_properties=device.description=Microphone >/dev/null
    # The session manager takes the defaults once it has seen the new nodes.
    wait_until 10 bash -c 'pactl set-default-sink speakers && pactl set-default-source microphone &&
        pactl info | grep -qx "Default Sink: speakers" && pactl info | grep -qx "Default Source: microphone"' ||
        { log "PipeWire took no defaults ($(grep -i logind "$dir/wireplumber.log" | head -n 1))"; return 1; }
    if grep -qi logind "$dir/wireplumber.log"; then
        log "the session manager still tried logind: $(grep -i logind "$dir/wireplumber.log" | head -n 1)"
        return 1
    fi
    keep_awake "${PULSE_SINKS[@]}"
}

# keep_awake SINK...: a low-latency stream of silence into each sink, so a new
# capture stream gets data within milliseconds rather than seconds.
keep_awake() {
    local sink
    for sink in "$@"; do
        pacat --playback -d "$sink" --latency-msec=20 --raw </dev/zero >/dev/null 2>&1 &
        track $!
    done
}

# kill_pulse: the server dies as in a crash; its clients see the connection go.
kill_pulse() {
    kill -9 "${PULSE_PIDS[@]}" 2>/dev/null
    wait "${PULSE_PIDS[@]}" 2>/dev/null
    wait_until 5 bash -c '! pactl info'
}

# default_sink_command SINK: prints a shell command that makes SINK the default
# sink as a desktop's sound settings do, while the players playing now stay on
# their sinks (PulseAudio 16 moves every stream of the old default along, even
# one that named its sink). set_default_sink SINK runs it.
default_sink_command() {
    printf 'pactl set-default-sink %s' "$1"
    pactl list short sink-inputs | awk '{ printf "; pactl move-sink-input %s %s", $1, $2 }'
}
# set_default_sink SINK: as default_sink_command. PipeWire's session manager
# moves the streams to the new default in its own time, so for a second and a
# half the players are put back on their sinks again in the background.
set_default_sink() {
    local streams
    streams=$(pactl list short sink-inputs | awk '{ print $1, $2 }')
    pactl set-default-sink "$1"
    move_streams_back "$streams"
    (for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
        sleep 0.1
        move_streams_back "$streams"
    done) >/dev/null 2>&1 &
    track $!
}
move_streams_back() { # move_streams_back "INPUT SINK" lines
    local input sink
    while read -r input sink; do
        [ -n "$input" ] && pactl move-sink-input "$input" "$sink" 2>/dev/null
    done <<<"$1"
    return 0
}

# recording_from SOURCE: every record stream of the server is on that source
# (the program's, when it is the only client recording).
recording_from() {
    local index outputs
    index=$(pactl list short sources | awk -v name="$1" '$2 == name { print $1 }')
    outputs=$(pactl list short source-outputs | awk '{ print $2 }' | sort -u)
    [ -n "$index" ] && [ "$outputs" = "$index" ]
}

# make_tone FILE FREQUENCY SECONDS [AMPLITUDE]: a stereo 44.1 kHz 16-bit sine.
make_tone() {
    sox -n -r 44100 -b 16 -c 2 "$1" synth "$3" sine "$2" vol "${4:-0.5}" 2>/dev/null
}

# play_tone SINK FILE: plays the file into the sink in a loop until cleanup.
play_tone() {
    (while true; do paplay --device="$1" "$2" || break; done) >/dev/null 2>&1 &
    track $!
    LAST_PLAYER=$!
    # Back once the server has the stream, so what follows can count on it.
    wait_until 5 bash -c "pactl list sink-inputs | grep -qF 'media.name = \"$2\"'"
}

# stop_tone PID: ends a play_tone loop and the play it is in, and returns once
# the player is gone (a player ended first would only make the loop start
# the next; the loop ended first would leave its player to play on).
stop_tone() {
    local players
    players=$(pgrep -P "$1")
    kill "$1" 2>/dev/null
    [ -n "$players" ] || return 0
    kill $players 2>/dev/null
    wait_until 5 bash -c "! kill -0 $players 2>/dev/null"
}

# --- the program -------------------------------------------------------------

# install_program DIR [linux|win32]: copies the program into a fresh folder,
# where Config.ini and Presets.ini may be placed beside it.
install_program() {
    mkdir -p "$1"
    if [ "${2:-linux}" = win32 ]; then
        cp "$E2E_WIN32_BUILD/Korvanta.exe" "$1/"
    else
        cp "$E2E_LINUX_BUILD/korvanta" "$1/"
    fi
}

# run_program SECONDS COMMAND ARGS...: starts the program under timeout in the
# background; PROGRAM_PID is the timeout process, its exit code the program's.
run_program() {
    local limit=$1
    shift
    timeout -k 5 "$limit" "$@" >"$E2E_WORK/program.out" 2>"$E2E_WORK/program.err" &
    PROGRAM_PID=$!
    track "$PROGRAM_PID"
}

# wait_program SECONDS: waits for the program started last; PROGRAM_EXIT is its
# exit code, or "timeout".
wait_program() {
    local i=0
    PROGRAM_EXIT=timeout
    while kill -0 "$PROGRAM_PID" 2>/dev/null; do
        i=$((i + 1))
        [ "$i" -ge $(($1 * 10)) ] && return 1
        sleep 0.1
    done
    wait "$PROGRAM_PID"
    PROGRAM_EXIT=$?
}

program_stderr() { cat "$E2E_WORK/program.err"; }

# find_window NAME [SECONDS]: prints the id of the visible window named NAME.
# viewable_window_named NAME: a shown top-level window whose title is NAME,
# however it is stored. Under a UTF-8 locale SDL's message box stores its
# title as UTF8_STRING, which xdotool's name search does not read.
viewable_window_named() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | awk -v t=" \"$1\": " 'index($0, t) { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { printf '%d\n' "$id"; return 0; }
    done
    return 1
}

find_window() {
    local name=$1 limit=${2:-20} i=0 id
    while [ "$i" -lt $((limit * 10)) ]; do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] || id=$(viewable_window_named "$name")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        i=$((i + 1))
        sleep 0.1
    done
    return 1
}

count_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

# window_geometry ID: prints "X Y WIDTH HEIGHT" of the window's client area.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print x, y, w, h}'
}

close_window() { "$E2E_LINUX_BUILD/tests/xclose" "$1"; }

# Keys and mouse: the pointer goes into the window first, since without a
# window manager input goes to the window under the pointer.
send_keys() {
    local id=$1
    shift
    xdotool mousemove --window "$id" 5 5 >/dev/null 2>&1
    local key
    for key in "$@"; do
        xdotool key --window "$id" "$key"
        sleep 0.15
    done
}

click_at() { # click_at ID X Y [BUTTON]
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

drag() { # drag ID X1 Y1 X2 Y2
    xdotool mousemove --window "$1" "$2" "$3" mousedown 1
    sleep 0.1
    xdotool mousemove --window "$1" "$4" "$5"
    sleep 0.1
    xdotool mouseup 1
}

# --- pictures ------------------------------------------------------------------

screenshot() { # screenshot ID FILE.png: the window's client area
    import -window "$1" "$2" 2>/dev/null
}

# pixel FILE X Y: prints "R G B" (0-255).
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# color_near FILE X Y R G B TOLERANCE: the pixel is within TOLERANCE per channel.
color_near() {
    local got
    got=$(pixel "$1" "$2" "$3")
    set -- $got "$4" "$5" "$6" "$7"
    local d
    for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
        [ "${d#-}" -le "$7" ] || return 1
    done
}

# region_differs FILE1 FILE2 X Y W H: some pixel of the region changed. The
# crops go through files: ImageMagick's policy refuses /dev/fd paths, and an
# error text must never read as a difference.
region_differs() {
    local a="$E2E_WORK/region-a.png" b="$E2E_WORK/region-b.png" n
    convert "$1" -crop "$5x$6+$3+$4" +repage "$a" || return 2
    convert "$2" -crop "$5x$6+$3+$4" +repage "$b" || return 2
    n=$(compare -metric AE -fuzz 2% "$a" "$b" null: 2>&1)
    case "$n" in
    0 | 0\ *) return 1 ;;
    [0-9]*) return 0 ;;
    esac
    log "region_differs: compare said: $n"
    return 2
}

# matches_reference FILE REFERENCE FUZZ% MAX_PIXELS: at most MAX_PIXELS differ by
# more than FUZZ%; on a mismatch the actual and diff images are kept.
matches_reference() {
    local n
    n=$(compare -metric AE -fuzz "$3%" "$1" "$2" "$E2E_WORK/diff.png" 2>&1)
    n=${n%%.*}
    if [ -n "$n" ] && [ "$n" -le "$4" ] 2>/dev/null; then
        return 0
    fi
    mkdir -p "$E2E_ARTIFACTS"
    cp "$1" "$E2E_ARTIFACTS/$(basename "$2" .png).actual.png"
    [ -f "$E2E_WORK/diff.png" ] && cp "$E2E_WORK/diff.png" "$E2E_ARTIFACTS/$(basename "$2" .png).diff.png"
    log "reference $2: $n pixels differ (allowed $4)"
    return 1
}

# crop_matches SHOT NAME GEOMETRY [MAX_PIXELS]: the crop of the screenshot
# matches $REFERENCES/NAME.png (8 % fuzz, at most 60 pixels off unless given);
# E2E_UPDATE_REFERENCES=1 writes the crop as the reference instead.
crop_matches() {
    local crop=$E2E_WORK/$2.crop.png
    convert "$1" -crop "$3" +repage "$crop"
    if [ "${E2E_UPDATE_REFERENCES:-0}" = 1 ]; then
        mkdir -p "$REFERENCES"
        cp "$crop" "$REFERENCES/$2.png"
        pass "reference $2 written"
        return 0
    fi
    check "$2 looks as in its reference" matches_reference "$crop" "$REFERENCES/$2.png" 8 "${4:-60}"
}

# step_matches ID NAME GEOMETRY: the same for a new screenshot of the window,
# which is kept for a person to look at.
step_matches() {
    local shot=$E2E_WORK/$2.png
    screenshot "$1" "$shot"
    keep_artifact "$shot"
    crop_matches "$shot" "$2" "$3"
}

# bars_peak FILE: prints "INDEX HEIGHT MEDIAN" of the tallest Power Spectrum bar
# in an 800 x 500 screenshot. A bar is told from the background by comparing
# its middle column with the one-pixel gap to its right, row by row upward from
# the baseline at y = 470; bar j starts at x = 22 + 6j.
bars_peak() {
    convert "$1" -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
w, base, pitch = 800, 470, 6
def px(x, y):
    i = (y * w + x) * 3
    return data[i:i + 3]
heights = []
for j in range(126):
    bar, gap = 22 + pitch * j + 2, 22 + pitch * j + pitch - 1
    y = base - 1
    while y > 25 and max(abs(a - b) for a, b in zip(px(bar, y), px(gap, y))) > 24:
        y -= 1
    heights.append(base - 1 - y)
top = max(heights)
# Bars that reach the top edge together count as one peak at their centre.
tall = [j for j, h in enumerate(heights) if h >= top - 2]
median = sorted(heights)[len(heights) // 2]
print(round(sum(tall) / len(tall)), top, median)
'
}

# peak_bar FILE: prints the tallest bar, or "-" when no bar stands 20 pixels
# above the median.
peak_bar() {
    local bar height median
    read -r bar height median < <(bars_peak "$1")
    if [ -n "$bar" ] && [ "$height" -gt $((median + 20)) ]; then echo "$bar"; else echo -; fi
}

# shows_picture FILE REFERENCE GEOMETRY: the reference picture (a line of
# text, say) appears somewhere inside the region of the screenshot, with at
# most 20 pixels off by more than 8%.
shows_picture() {
    local region=$E2E_WORK/region.png score
    convert "$1" -crop "$3" +repage "$region" || return 1
    score=$(compare -metric AE -fuzz 8% -subimage-search "$region" "$2" null: 2>&1 | awk '{ print $1 }')
    [ -n "$score" ] && [ "${score%%.*}" -le 20 ] 2>/dev/null
}

# wait_for_bar ID FILE BAR SECONDS: screenshots the window into FILE every half
# second until its tallest Power Spectrum bar is BAR (within one) or the time
# is up; a new capture stream may take a while to deliver.
wait_for_bar() {
    local i bar
    for ((i = 0; i < $4 * 2; i++)); do
        screenshot "$1" "$2"
        bar=$(peak_bar "$2")
        [ "$bar" != - ] && [ "$((bar - $3))" -ge -1 ] && [ "$((bar - $3))" -le 1 ] && return 0
        sleep 0.5
    done
    return 1
}

# check_peak_bar LABEL FILE BAR: the tallest Power Spectrum bar of the
# screenshot is BAR (within one) and stands 20 px above the median; a failing
# screenshot is kept.
check_peak_bar() {
    local bar height median
    read -r bar height median < <(bars_peak "$2")
    if [ -n "$bar" ] && [ "$((bar - $3))" -ge -1 ] && [ "$((bar - $3))" -le 1 ] &&
        [ "$height" -gt $((median + 20)) ]; then
        pass "$1: peak at bar $bar (expected $3), $height px against a median of $median"
    else
        fail "$1: peak at bar ${bar:-?} (expected $3), ${height:-?} px against a median of ${median:-?}"
        keep_artifact "$2"
    fi
}

# keep_artifact FILE: copies a screenshot where a person can look at it.
keep_artifact() {
    mkdir -p "$E2E_ARTIFACTS"
    cp "$1" "$E2E_ARTIFACTS/"
}

# check_view_layouts ID WxH KEY VIEW...: screenshots the named silent views one
# after another, from the one shown on (KEY, Next or Prior, moves on between
# them; a transition ends in time) and checks each against
# tests/e2e/layout_probes.py for that size.
check_view_layouts() {
    local id=$1 size=$2 key=$3 view shot first=1
    shift 3
    for view in "$@"; do
        if [ -z "$first" ]; then
            send_keys "$id" "$key"
            sleep 1.2
        fi
        first=
        shot=$E2E_WORK/layout-$view-$size.png
        screenshot "$id" "$shot"
        if "$E2E_REPO/tests/e2e/layout_probes.py" "$shot" "$view" "$size" >"$E2E_WORK/probes.txt"; then
            pass "$view at $size: $(grep -c '^ok' "$E2E_WORK/probes.txt") probes where its layout puts them"
        else
            fail "$view at $size: $(grep -v '^ok' "$E2E_WORK/probes.txt" | tr '\n' ' ')"
            keep_artifact "$shot"
        fi
    done
}

# --- Wine --------------------------------------------------------------------------

# start_wine: a fresh 32-bit prefix, silent, software GL, one wineserver kept up.
start_wine() {
    export WINEPREFIX=$E2E_WORK/wine WINEARCH=win32 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LIBGL_ALWAYS_SOFTWARE=1
    # Wine's helpers inherit open pipes: send everything to files.
    timeout 120 wineboot -i >"$E2E_WORK/wineboot.log" 2>&1
    timeout 60 wineserver -w >/dev/null 2>&1
    wineserver -p >/dev/null 2>&1 &
    track $!
}

# start_wine_program [--no-sound]: an X server of 1280x1024, a sound server
# (none with --no-sound), a fresh Wine prefix, and the Windows program
# installed in $app, which becomes the current folder.
start_wine_program() {
    start_xvfb 1280x1024 || exit 1
    if [ "${1:-}" != --no-sound ]; then
        start_pulse || exit 1
    fi
    start_wine
    app=$E2E_WORK/app
    install_program "$app" win32
    cd "$app" || exit 1
}

# start_capture_probe [desktop]: for the Windows capture tests: probe is the
# capture probe (the script ends when it is not built), with an X server of
# 1280x1024 and a sound server (start_pulse's kind). The caller's tones start
# next, Wine after them.
start_capture_probe() {
    probe=$E2E_WIN32_BUILD/tests/capture_probe.exe
    [ -f "$probe" ] || { fail "capture_probe.exe is built"; e2e_finish; }
    start_xvfb 1280x1024 || exit 1
    start_pulse "$@" || exit 1
}

# run_capture_probe STEP...: the probe's steps (90 s at most), their report
# without CRs in $E2E_WORK/probe.txt, and logged.
run_capture_probe() {
    timeout 90 wine "$probe" "$@" >"$E2E_WORK/raw.txt" 2>/dev/null
    tr -d '\r' <"$E2E_WORK/raw.txt" >"$E2E_WORK/probe.txt"
    log "probe said: $(tr '\n' ';' <"$E2E_WORK/probe.txt")"
}

# field FILE KEY N: the Nth value of the first line that starts with KEY.
field() { awk -v key="$2" -v n="$3" '$1 == key { print $(n + 1); exit }' "$1"; }

# last_in_use FILE: the probe's last "in-use NAME" line.
last_in_use() { grep '^in-use' "$1" | tail -n 1; }

# check_probe_selection NAME TONE BIN: in the probe's report "select NAME"
# took, NAME was named as in use after it, and the second measure found TONE
# peaking in BIN.
check_probe_selection() {
    local out=$E2E_WORK/probe.txt peak
    check "\"$1\" is selected" grep -qx "selected 1" "$out"
    check "then it is named as in use" [ "$(last_in_use "$out")" = "in-use $1" ]
    peak=$(awk '$1 == "peak" { n++; if (n == 2) print $2 }' "$out")
    check "then $2 is recorded (peak bin $peak)" [ "${peak:-0}" = "$3" ]
}

# proc_cpu_ticks PID: user+system clock ticks the process has used so far.
proc_cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null
}

# child_pid PID: the first child of a process (the program under timeout).
child_pid() {
    pgrep -P "$1" | head -n 1
}

# make_long_wav FILE SECONDS [RATE]: a 16-bit stereo WAV of that length whose
# first 10 s hold a 3445 Hz tone and the rest is a hole in the file: silence
# that costs no disk, so hours of sound are made at once.
make_long_wav() {
    python3 - "$1" "$2" "${3:-44100}" <<'PY'
import struct, subprocess, sys
out, seconds, rate = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
data = int(seconds * rate) * 4
tone = subprocess.run(["sox", "-n", "-t", "raw", "-r", str(rate), "-e", "signed", "-b", "16", "-c", "2", "-",
                       "synth", str(min(seconds, 10)), "sine", "3445", "vol", "0.5"], capture_output=True).stdout
with open(out, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + data) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 2, rate, rate * 4, 4, 16) + b"data" + struct.pack("<I", data))
    f.write(tone[:data])
    f.truncate(44 + data)
PY
}

# peak_rss PID: the most memory the process has held so far, in kB.
peak_rss() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
