#!/bin/bash
# Details of the Windows program's main window under Wine: the system cursor
# goes over the client area, frames stop while the window is minimised and
# come back when it is restored, and "/log" makes an empty Kernel.log.
. "$(dirname "$0")/lib.sh"

start_wine_program
cp "$E2E_WIN32_BUILD/tests/CursorProbe.exe" "$E2E_WIN32_BUILD/tests/ShowWindowProbe.exe" .

timeout 60 wine CursorProbe.exe 2>/dev/null | tr -d '\r' >"$E2E_WORK/cursor.txt"
check "the system cursor is hidden over the client area only ($(tr '\n' ' ' <"$E2E_WORK/cursor.txt"))" \
    diff <(printf 'client hidden\ncaption shown\n') "$E2E_WORK/cursor.txt"

mkdir -p "$E2E_WORK/logs"
echo "old text" >"$E2E_WORK/logs/Kernel.log"
run_program 120 wine Korvanta.exe "/log=Z:${E2E_WORK//\//\\}\\logs"
first=$PROGRAM_PID
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
sleep 1
check "/log leaves an empty Kernel.log" [ -f "$E2E_WORK/logs/Kernel.log" -a ! -s "$E2E_WORK/logs/Kernel.log" ]

# cpu_ticks_over SECONDS: clock ticks the program uses in that time.
program=$(child_pid "$first")
cpu_ticks_over() {
    local before
    before=$(proc_cpu_ticks "$program")
    sleep "$1"
    echo $(($(proc_cpu_ticks "$program") - before))
}
shown=$(cpu_ticks_over 2)
timeout 30 wine ShowWindowProbe.exe minimize
sleep 0.5
minimized=$(cpu_ticks_over 2)
timeout 30 wine ShowWindowProbe.exe restore
sleep 0.5
restored=$(cpu_ticks_over 2)
log "cpu ticks in 2 s: shown $shown, minimised $minimized, restored $restored"
check "frames stop while minimised (ticks shown $shown, minimised $minimized)" \
    [ "$minimized" -lt 20 -a "$shown" -gt $((minimized * 3)) ]
check "frames come back when restored (ticks restored $restored, minimised $minimized)" \
    [ "$restored" -gt $((minimized * 3)) ]

close_window "$wid"
PROGRAM_PID=$first
wait_program 30
check "closing the window exits 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
e2e_finish
