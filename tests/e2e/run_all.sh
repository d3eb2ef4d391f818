#!/bin/bash
# Runs every end-to-end test script and prints one summary line.
cd "$(dirname "$0")" || exit 1
passed=0
failed=0
failed_names=()
for test in test_*.sh; do
    [ -e "$test" ] || continue
    echo "=== $test"
    if timeout 900 bash "$test"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        failed_names+=("$test")
    fi
done
[ "$failed" -ne 0 ] && echo "failed: ${failed_names[*]}"
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
