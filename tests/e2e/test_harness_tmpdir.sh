#!/bin/bash
# The harness makes its work folder where TMPDIR says (a private or roomier
# temporary folder), and removes it at the end.
. "$(dirname "$0")/lib.sh"

mine=$(mktemp -d "$E2E_WORK/tmpdir.XXXXXX")
check "a TMPDIR of its own exists" [ -d "$mine" ]
inner=$(TMPDIR=$mine bash -c '. "$0" && echo "$E2E_WORK"' "$E2E_REPO/tests/e2e/lib.sh")
check "with TMPDIR set the work folder is made inside it (got '$inner')" [ "$(dirname "$inner")" = "$mine" ]
check "and it is removed when the script ends" [ ! -e "$inner" ]
e2e_finish
