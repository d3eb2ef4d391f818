#!/bin/sh
# Installs what is missing, builds the Linux program and starts it.
# Arguments are passed to the program, e.g. ./run.sh /ui=1
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build build/linux --target korvanta
exec ./build/linux/korvanta "$@"
