#!/bin/bash
# The Linux program's colour editor under Xvfb (see color_editor_steps.sh).
. "$(dirname "$0")/lib.sh"

start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
app=$E2E_WORK/app
install_program "$app"

run_program 90 "$app/korvanta" /ui=1
wid=$(find_window Korvanta 20) || { fail "window appears"; program_stderr; e2e_finish; }
pass "window appears"
read_clipboard() { timeout 5 xclip -o -selection clipboard; }
x_line_end=crlf
. "$E2E_REPO/tests/e2e/color_editor_steps.sh"
e2e_finish
