#!/bin/sh
# compound_checks.sh FILE...: prints every `check` of the test harness whose
# command is a list or a pipeline (`check "x" a && b`, `a || b`, `a; b`,
# `a | b`): check runs only the first command and the rest is not asserted.
# Exits 1 when it finds one. Quoted text is skipped; continued lines are
# joined first.
awk '
function unquoted(s,    out, i, c, q) {
    out = ""; q = ""
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (q == "\047") { if (c == "\047") q = ""; continue }
        if (c == "\\") { i++; continue }
        if (q == "\"") { if (c == "\"") q = ""; continue }
        if (c == "\047" || c == "\"") { q = c; continue }
        out = out c
    }
    return out
}
FNR == 1 { pending = "" }
{
    line = pending $0
    if (line ~ /\\$/) { pending = substr(line, 1, length(line) - 1) " "; if (start == 0) start = FNR; next }
    pending = ""
    at = start ? start : FNR
    start = 0
    if (line ~ /^[ \t]*check[ \t]/ && unquoted(line) ~ /&&|\|\||;|\|/) {
        print FILENAME ":" at ": " line
        found = 1
    }
}
END { exit found }
' "$@"
