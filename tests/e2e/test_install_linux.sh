#!/bin/bash
# The Linux installation: cmake --install into a temporary prefix gives exactly
# the expected files; the desktop entry validates, the icons have their sizes,
# the manual page renders and documents every switch; the installed program
# answers --version and, with no Presets.ini of the user's, reads the sample.
. "$(dirname "$0")/lib.sh"

prefix=$E2E_WORK/prefix
cmake --install "$E2E_LINUX_BUILD" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1
check "cmake --install succeeds" [ $? = 0 ]

(cd "$prefix" && find . -type f | sort) >"$E2E_WORK/files.txt"
cat >"$E2E_WORK/expected.txt" <<'FILES'
./bin/korvanta
./share/applications/korvanta.desktop
./share/doc/korvanta/CHANGELOG.md
./share/doc/korvanta/LICENSE
./share/doc/korvanta/LICENSE-DejaVu.txt
./share/doc/korvanta/README.md
./share/icons/hicolor/256x256/apps/korvanta.png
./share/icons/hicolor/48x48/apps/korvanta.png
./share/korvanta/Presets.ini
./share/man/man1/korvanta.1
FILES
check "the prefix holds exactly the expected files ($(diff "$E2E_WORK/expected.txt" "$E2E_WORK/files.txt" | grep '^[<>]' | tr '\n' ' '))" \
    cmp -s "$E2E_WORK/expected.txt" "$E2E_WORK/files.txt"
check "the program is executable" [ -x "$prefix/bin/korvanta" ]

desktop=$prefix/share/applications/korvanta.desktop
check "desktop-file-validate passes ($(desktop-file-validate "$desktop" 2>&1 | tr '\n' ' '))" \
    desktop-file-validate "$desktop"
check_all "the desktop entry starts korvanta with the files opened, its icon in AudioVideo;Audio;, for WAV, FLAC, Ogg and MP3" \
    "grep -qx 'Exec=korvanta %F' '$desktop'" "grep -qx 'Icon=korvanta' '$desktop'" \
    "grep -qx 'Categories=AudioVideo;Audio;' '$desktop'" \
    "grep '^MimeType=' '$desktop' | tr ';=' '\n\n' | grep -qx audio/x-wav" \
    "grep '^MimeType=' '$desktop' | tr ';=' '\n\n' | grep -qx audio/flac" \
    "grep '^MimeType=' '$desktop' | tr ';=' '\n\n' | grep -qx audio/ogg" \
    "grep '^MimeType=' '$desktop' | tr ';=' '\n\n' | grep -qx audio/mpeg"
for size in 48 256; do
    got=$(identify -format '%m %wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/korvanta.png" 2>&1)
    check "the ${size}x${size} icon is a PNG of that size (got $got)" [ "$got" = "PNG ${size}x${size}" ]
done

page=$prefix/share/man/man1/korvanta.1
man --warnings -l "$page" >"$E2E_WORK/man.txt" 2>"$E2E_WORK/man.err"
check_all "man -l renders the page without warnings ($(head -c 300 "$E2E_WORK/man.err"))" \
    "[ -s '$E2E_WORK/man.txt' ]" "[ ! -s '$E2E_WORK/man.err' ]"
check_all "the page has its sections" \
    "grep -qx 'NAME' '$E2E_WORK/man.txt'" "grep -qx 'OPTIONS' '$E2E_WORK/man.txt'" \
    "grep -qx 'KEYS' '$E2E_WORK/man.txt'" "grep -qx 'FILES' '$E2E_WORK/man.txt'" \
    "grep -qx 'ENVIRONMENT' '$E2E_WORK/man.txt'" "grep -qx 'EXIT STATUS' '$E2E_WORK/man.txt'"
check "the page carries the version" grep -q "Korvanta 2.7.0" "$E2E_WORK/man.txt"

"$prefix/bin/korvanta" --help >"$E2E_WORK/help.txt"
# Every switch of the usage (its form before the default) is in the manual page.
missing=""
while read -r form; do
    grep -qF -- "$form" "$E2E_WORK/man.txt" || missing="$missing $form"
done < <(sed -n 's/^  \([-/][^ ]*\) .*default: .*/\1/p' "$E2E_WORK/help.txt" | tr -d ',')
count=$(grep -c 'default: ' "$E2E_WORK/help.txt")
check_all "the manual page documents all $count switches of the usage (missing:$missing)" \
    "[ -z '$missing' ]" "[ $count -ge 13 ]"
check "the usage names the installed sample" \
    grep -qxF "  $prefix/share/korvanta/Presets.ini" "$E2E_WORK/help.txt"
check "the installed program prints its version" [ "$("$prefix/bin/korvanta" --version)" = "Korvanta 2.7.0" ]

# The installed program, started with no settings of the user's, shows the
# sample's first preset after End: its bottom-right corner colour 0 0.1 0.2.
start_xvfb 1280x1024 || exit 1
start_pulse || exit 1
export XDG_CONFIG_HOME=$E2E_WORK/config
run_program 60 "$prefix/bin/korvanta"
wid=$(find_window Korvanta 20) || { fail "the installed program starts"; program_stderr; e2e_finish; }
pass "the installed program starts"
send_keys "$wid" End
sleep 2
screenshot "$wid" "$E2E_WORK/ocean.png"
keep_artifact "$E2E_WORK/ocean.png"
check "End selects the sample's first preset: the corner shows its colour (got $(pixel "$E2E_WORK/ocean.png" 798 498))" \
    color_near "$E2E_WORK/ocean.png" 798 498 0 25 51 4
send_keys "$wid" Escape Return
wait_program 10
check "Esc, Enter quits the installed program with 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]

e2e_finish
