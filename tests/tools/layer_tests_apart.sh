#!/bin/sh
# layer_tests_apart.sh CXX SOURCE_DIR BUILD_DIR: the tests of graphics, fonts,
# widgets, presets, menus and the overlay build without app/Application.h, which the
# application's own frame test does include (so the check can tell).
cxx=$1 root=$2 build=$3
flags="-std=c++17 -MM -I$root/tests -I$root/src -I$build/generated $(pkg-config --cflags sdl2 2>/dev/null)"
reaches() { $cxx $flags "$1" | tr ' \\' '\n\n' | grep -q '/src/app/Application\.h$'; }
failed=0
reaches "$root/tests/unit/AppFrameTest.cpp" || { echo "FAIL: the check does not see the application's own test reach it"; failed=1; }
count=0
for test in "$root"/tests/unit/Font*Test.cpp "$root"/tests/unit/Graphics*Test.cpp "$root"/tests/unit/Widget*Test.cpp \
    "$root"/tests/unit/ColorEditorTest.cpp "$root"/tests/unit/TgaReaderTest.cpp "$root"/tests/unit/Preset*Test.cpp \
    "$root"/tests/unit/Menu*Test.cpp "$root"/tests/unit/Overlay*Test.cpp; do
    [ -f "$test" ] || continue
    count=$((count + 1))
    if reaches "$test"; then
        echo "FAIL: $(basename "$test") includes app/Application.h"
        failed=1
    fi
done
[ "$count" -gt 0 ] || { echo "FAIL: no test of the layers found"; failed=1; }
echo "$count tests of the layers checked"
exit $failed
