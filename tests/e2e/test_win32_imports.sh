#!/bin/bash
# The Windows program needs no DLL beyond those Windows itself ships.
. "$(dirname "$0")/lib.sh"

allowed="d3d9.dll dsound.dll gdi32.dll kernel32.dll mfplat.dll mfreadwrite.dll msacm32.dll msvcrt.dll ole32.dll user32.dll winmm.dll"
imports=$(i686-w64-mingw32-objdump -p "$E2E_WIN32_BUILD/Korvanta.exe" | awk '/DLL Name:/ {print tolower($3)}')
check "the program imports DLLs" [ -n "$imports" ]
for dll in $imports; do
    case " $allowed " in
        *" $dll "*) pass "imports $dll" ;;
        *) fail "imports $dll, which is not part of Windows" ;;
    esac
done
e2e_finish
