#!/bin/bash
# The single-instance name belongs to this user alone. A second local user
# (made here with useradd, removed at the end) who takes the names first does
# not stop the program or its check (the program passes over the taken folder),
# nor can they raise its window; the program's own second start finds the first
# whatever spelling of the display it is given. With every fallback name taken
# the program runs and says the check is off.
. "$(dirname "$0")/lib.sh"

if [ "$(id -u)" != 0 ] || ! command -v useradd >/dev/null; then
    log "skipped: a second user can only be made as root with useradd"
    e2e_finish
fi

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

other=korvanta-e2e-$$
useradd --system --no-create-home --shell /usr/sbin/nologin "$other" || { fail "useradd $other"; e2e_finish; }
trap 'e2e_cleanup; userdel "$other" || log "could not remove the user $other"' EXIT
as_other() { runuser -u "$other" -- "$@"; }

# The other user's tools and a shared temporary folder, as /tmp is.
chmod 711 "$E2E_WORK"
mkdir -m 755 "$E2E_WORK/tools"
cp "$E2E_LINUX_BUILD/tests/instance_intruder" "$E2E_WORK/tools/"
mkdir -m 1777 "$E2E_WORK/tmp"
number=${DISPLAY#:}
number=${number%.*}
# The abstract name earlier versions used for this user and display.
abstract="Korvanta 731940586215307468924513 uid $(id -u) display :$number"

# --- the other user takes the names first ------------------------------------
# Their own folder where this user's private one would go, with a socket in it.
squat_folder=$E2E_WORK/tmp/korvanta-$(id -u)
as_other mkdir -m 777 "$squat_folder"
check "the other user made the folder first" [ "$(stat -c %U "$squat_folder" 2>/dev/null)" = "$other" ]
as_other timeout 30 "$E2E_WORK/tools/instance_intruder" squat "$abstract" \
    "$squat_folder/Korvanta-731940586215307468924513-:$number" 25 >"$E2E_WORK/squat.out" 2>"$E2E_WORK/squat.err" &
squatter=$!
track $squatter
wait_until 5 grep -q listening "$E2E_WORK/squat.out"
check "the other user's squatter listens on both names ($(head -c 200 "$E2E_WORK/squat.err"))" \
    grep -q listening "$E2E_WORK/squat.out"
run_program 60 env -u XDG_RUNTIME_DIR TMPDIR="$E2E_WORK/tmp" "$app/korvanta"
first=$PROGRAM_PID
wid=$(find_window Korvanta 20)
check "the program starts while another user holds the names" [ -n "$wid" ]
passed_over=$E2E_WORK/tmp/korvanta-$(id -u)-1
wait_until 5 sh -c "find '$passed_over' -maxdepth 1 -type s | grep -q ."
check "its socket is in the next name, a folder of its own" [ "$(stat -c %U:%a "$passed_over" 2>/dev/null)" = root:700 ]
timeout 20 env -u XDG_RUNTIME_DIR TMPDIR="$E2E_WORK/tmp" "$app/korvanta" >"$E2E_WORK/second.out" 2>&1
code=$?
check "the check stays on: a second start finds the first and exits 0 (got $code)" [ "$code" = 0 ]
check "one window" [ "$(count_windows Korvanta)" = 1 ]
check "the other user's sockets got no connection ($(grep -c connection "$E2E_WORK/squat.out"))" \
    sh -c "! grep -q connection '$E2E_WORK/squat.out'"
if [ -n "$wid" ]; then
    close_window "$wid"
    wait_program 10
fi
pkill -TERM -P "$squatter" # its timeout, which stops the squatter
wait "$squatter"

# --- every fallback name taken: the check is off and says so -----------------
mkdir -m 1777 "$E2E_WORK/full"
as_other mkdir -m 777 "$E2E_WORK/full/korvanta-$(id -u)"
for i in $(seq 1 15); do
    as_other mkdir -m 777 "$E2E_WORK/full/korvanta-$(id -u)-$i"
done
check "the other user took all sixteen names" [ "$(find "$E2E_WORK/full" -mindepth 1 -user "$other" | wc -l)" = 16 ]
run_program 60 env -u XDG_RUNTIME_DIR TMPDIR="$E2E_WORK/full" "$app/korvanta"
wid=$(find_window Korvanta 20)
check "with every name taken the program still starts" [ -n "$wid" ]
check "and says the single-instance check is off ($(program_stderr | head -c 200))" \
    grep -q "The single-instance check is off" "$E2E_WORK/program.err"
if [ -n "$wid" ]; then
    close_window "$wid"
    wait_program 10
fi

# --- the other user tries to raise a running program -------------------------
mkdir -m 700 "$E2E_WORK/runtime"
export XDG_RUNTIME_DIR=$E2E_WORK/runtime
run_program 60 "$app/korvanta"
first=$PROGRAM_PID
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
socket=$(find "$E2E_WORK/runtime" -maxdepth 1 -type s | head -n 1)
check "the socket is a file in the private runtime folder ($socket)" [ -S "$socket" ]
xdotool windowunmap --sync "$wid"
sleep 0.5
for address in "@$abstract" "$socket"; do
    as_other "$E2E_WORK/tools/instance_intruder" raise "$address" >>"$E2E_WORK/raise.out" 2>&1
done
sleep 1
check "the other user's intruder ran twice and was refused twice ($(tr '\n' ' ' <"$E2E_WORK/raise.out"))" \
    [ "$(grep -cx refused "$E2E_WORK/raise.out")" = 2 ]
check "another user cannot raise the window" [ "$(count_windows Korvanta)" = 0 ]

# --- this user's second start, the display spelt differently -----------------
for spelling in "unix:$number" ":$number.0"; do
    timeout 20 env DISPLAY="$spelling" "$app/korvanta" >"$E2E_WORK/second.out" 2>&1
    code=$?
    check "a second start with DISPLAY=$spelling exits 0 (got $code)" [ "$code" = 0 ]
    wait_until 5 xdotool search --onlyvisible --name '^Korvanta$'
    check "with DISPLAY=$spelling the first window comes back and is the only one" \
        [ "$(count_windows Korvanta)" = 1 ]
    xdotool windowunmap --sync "$wid"
    sleep 0.5
done

close_window "$wid"
PROGRAM_PID=$first
wait_program 10
check "the socket file is gone after exit" [ ! -e "$socket" ]
e2e_finish
