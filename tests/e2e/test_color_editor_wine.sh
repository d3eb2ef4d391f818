#!/bin/bash
# The Windows program's colour editor under Wine (see color_editor_steps.sh);
# "Copy" goes through the Windows clipboard, which Wine hands to X.
. "$(dirname "$0")/lib.sh"

start_wine_program
cp "$E2E_WIN32_BUILD/tests/ClipboardProbe.exe" .

run_program 150 wine Korvanta.exe /ui=1
wid=$(find_window Korvanta 60) || { fail "window appears"; program_stderr | tail -5; e2e_finish; }
pass "window appears"
# The Windows clipboard itself, read by a Windows program; X clients get it
# from Wine with LF line ends.
# The first read follows the first Copy: who owns the clipboard then is kept.
# Wine writes to files only: its helpers inherit a pipe and keep it open.
read_clipboard() {
    if [ ! -f "$E2E_WORK/owner.txt" ]; then
        timeout 30 wine ClipboardProbe.exe owner >"$E2E_WORK/owner.raw" 2>/dev/null
        tr -d '\r' <"$E2E_WORK/owner.raw" >"$E2E_WORK/owner.txt"
    fi
    timeout 30 wine ClipboardProbe.exe >"$E2E_WORK/clipboard.raw" 2>/dev/null
    iconv -f UTF-16LE -t UTF-8 "$E2E_WORK/clipboard.raw"
}
x_line_end=lf
. "$E2E_REPO/tests/e2e/color_editor_steps.sh"
# Opened without an owner, the clipboard would be left ownerless by the copy.
check "the main window owns the clipboard after Copy (owner: '$(cat "$E2E_WORK/owner.txt")')" \
    [ "$(cat "$E2E_WORK/owner.txt")" = Korvanta ]
e2e_finish
