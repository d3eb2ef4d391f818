#!/bin/bash
# The Windows program's preset loader with the system's profile functions: a
# "Presets.ini" they cannot read (here a folder of that name) adds no preset,
# and a readable one adds its sections.
. "$(dirname "$0")/lib.sh"

probe=$E2E_WIN32_BUILD/tests/PresetsProbe.exe
if [ ! -f "$probe" ]; then
    fail "missing $probe (cmake --preset win32 && cmake --build build/win32)"
    e2e_finish
fi

start_wine
windows_path() { echo "Z:${1//\//\\}"; }

# run_probe FILE: the probe's output with Windows line ends taken off.
run_probe() {
    timeout 120 wine "$probe" "$(windows_path "$1")" 2>"$E2E_WORK/probe.err" | tr -d '\r'
}

mkdir -p "$E2E_WORK/folder/Presets.ini"
check "a folder named Presets.ini adds no preset" \
    diff <(printf 'presets: 1\nDefault\n') <(run_probe "$E2E_WORK/folder/Presets.ini")

mkdir -p "$E2E_WORK/file"
printf '[Ocean]\nforeground=0.5 0 0.25 1\n[Dusk]\nid=Evening\n' >"$E2E_WORK/file/Presets.ini"
check "a readable Presets.ini adds its sections" \
    diff <(printf 'presets: 3\nDefault\nOcean\nEvening\n') <(run_probe "$E2E_WORK/file/Presets.ini")
e2e_finish
