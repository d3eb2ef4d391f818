# Shapes compound_checks.sh must report, one per check, and two it must not.
check "size" [ "$w" = 800 ] && [ "$h" = 500 ]
check "either" \
    grep -q a file || grep -q b file
check "sequence" true; false
check "piped" grep -q a file | cat
check "quoted operators stay arguments" grep -q "a && b; c | d" file
check_all "one string per condition" '[ "$w" = 800 ]' '[ "$h" = 500 ]'
