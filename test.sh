#!/bin/sh
# Installs what is missing, builds both programs and runs every test: the unit
# tests (also under AddressSanitizer), a bounded fuzzing run, then the
# end-to-end tests under Xvfb, PulseAudio and Wine.
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh

echo "== format"
./scripts/check-format.sh

jobs=$(nproc)
echo "== build: linux"
cmake --preset linux >/dev/null
cmake --build build/linux -j "$jobs"
echo "== build: win32"
cmake --preset win32 >/dev/null
cmake --build build/win32 -j "$jobs"
echo "== build: asan"
cmake --preset asan >/dev/null
cmake --build build/asan -j "$jobs"

# The GL tests need an X server; give the unit tests one of their own.
./scripts/with-xvfb.sh ctest --test-dir build/asan --output-on-failure -j "$jobs"

if [ -f tests/fuzz/CMakeLists.txt ]; then
    echo "== fuzz (bounded)"
    cmake --preset fuzz >/dev/null
    cmake --build build/fuzz -j "$jobs"
    ./scripts/run-fuzzers.sh build/fuzz 30
fi

echo "== unit tests"
./scripts/with-xvfb.sh ctest --test-dir build/linux --output-on-failure -j "$jobs"

echo "== end-to-end tests"
bash tests/e2e/run_all.sh
