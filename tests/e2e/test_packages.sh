#!/bin/bash
# The packages: the Debian package built by CPack (its files, the dependencies
# dpkg-shlibdeps found, lintian without errors, an install with dpkg into a
# throwaway root and the program started from there) and the Windows zip (its
# files, the executable without debug sections and with its version resource
# and manifest, and the program unpacked into a folder whose name has spaces
# and letters beyond ASCII, under Wine reading the sample beside it and
# writing Config.ini there).
# KORVANTA_DEB_CHROOT=1 also installs the package into a fresh Debian 12 made
# by debootstrap from Debian's archive (slow: several minutes).
. "$(dirname "$0")/lib.sh"

# --- the .deb -------------------------------------------------------------------
(cd "$E2E_LINUX_BUILD" && cpack -G DEB -B "$E2E_WORK/deb") >"$E2E_WORK/cpack.log" 2>&1
deb=$(ls "$E2E_WORK"/deb/korvanta_2.7.0_*.deb 2>/dev/null | head -n 1)
check "cpack builds korvanta_2.7.0_ARCH.deb" [ -n "$deb" ]
[ -n "$deb" ] || { tail -20 "$E2E_WORK/cpack.log"; e2e_finish; }

dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$E2E_WORK/contents.txt"
cat >"$E2E_WORK/expected.txt" <<'FILES'
./usr/bin/korvanta
./usr/share/applications/korvanta.desktop
./usr/share/doc/korvanta/CHANGELOG.md
./usr/share/doc/korvanta/README.md
./usr/share/doc/korvanta/changelog.gz
./usr/share/doc/korvanta/copyright
./usr/share/icons/hicolor/256x256/apps/korvanta.png
./usr/share/icons/hicolor/48x48/apps/korvanta.png
./usr/share/korvanta/Presets.ini
./usr/share/man/man1/korvanta.1.gz
FILES
check "the package holds exactly the expected files ($(diff "$E2E_WORK/expected.txt" "$E2E_WORK/contents.txt" | grep '^[<>]' | tr '\n' ' '))" \
    cmp -s "$E2E_WORK/expected.txt" "$E2E_WORK/contents.txt"
check "every file belongs to root" [ -z "$(dpkg-deb --contents "$deb" | awk '$2 != "root/root"')" ]

# The dependencies come from dpkg-shlibdeps: one package for each library the
# program links, each installed here.
depends=$(dpkg-deb -f "$deb" Depends)
log "Depends: $depends"
check_all "Depends names the libraries the program links" \
    "[[ '$depends' == *'libc6 (>= '* ]]" "[[ '$depends' == *'libsdl2-2.0-0 (>= '* ]]" \
    "[[ '$depends' == *'libpulse0 (>= '* ]]" "[[ '$depends' == *'libepoxy0 (>= '* ]]" \
    "[[ '$depends' == *'libx11-6'* ]]" "[[ '$depends' == *'libstdc++6'* ]]" \
    "[[ '$depends' == *'libgl1'* ]]" "[[ '$depends' == *'libegl1'* ]]"
arch=$(dpkg-deb -f "$deb" Architecture)
for package in $(echo "$depends" | tr ',' '\n' | sed 's/(.*//; s/ //g'); do
    status=$(dpkg-query -W -f='${Status}' "$package:$arch" 2>&1)
    check "dependency $package is installed here (got $status)" [ "$status" = "install ok installed" ]
done
check_all "the control file names the version, section and maintainer" \
    "[ '$(dpkg-deb -f "$deb" Version)' = 2.7.0 ]" "[ '$(dpkg-deb -f "$deb" Section)' = sound ]" \
    "[ -n '$(dpkg-deb -f "$deb" Maintainer)' ]"

lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$E2E_WORK/lintian.txt" 2>&1
code=$?
check "lintian reports no errors and no warnings (exit $code: $(grep '^[EW]:' "$E2E_WORK/lintian.txt" | tr '\n' ' '))" \
    [ "$code" = 0 ]

# dpkg into a throwaway root with an empty package database; the libraries are
# those of this system, so the dependencies are not looked up there.
root=$E2E_WORK/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$E2E_WORK/dpkg.log" 2>&1
check "dpkg -i into the throwaway root succeeds ($(tail -n 2 "$E2E_WORK/dpkg.log" | tr '\n' ' '))" [ $? = 0 ]
check "dpkg lists the package as installed" \
    sh -c "dpkg --root='$root' -s korvanta | grep -qx 'Status: install ok installed'"
got=$(unset DISPLAY PULSE_SERVER; "$root/usr/bin/korvanta" --version 2>&1)
check "korvanta --version from the installed package (got '$got')" [ "$got" = "Korvanta 2.7.0" ]
zcat "$root/usr/share/man/man1/korvanta.1.gz" >"$E2E_WORK/page.1"
check "the packaged manual page renders" sh -c "man -l '$E2E_WORK/page.1' | grep -q 'Korvanta 2.7.0'"
MANWIDTH=80 man -l "$E2E_WORK/page.1" >"$E2E_WORK/page.txt" 2>/dev/null
# The statuses the program exits with, each one a line of its own in EXIT STATUS.
statuses=$(awk '/^EXIT STATUS/{on=1; next} /^[A-Z]/{on=0} on && /^ +[0-9]+ /{print $1}' "$E2E_WORK/page.txt" | tr '\n' ' ')
check "the manual's EXIT STATUS lists 0, 1 and 255 (got $statuses)" [ "$statuses" = "0 1 255 " ]
check_all "the manual and the package describe what the program shows, not a recorder" \
    "! grep -qi 'records the default sound input' '$E2E_WORK/page.txt'" \
    "! dpkg-deb -f '$deb' Description | grep -qi 'records the default sound input'" \
    "dpkg-deb -f '$deb' Description | grep -q 'sound the computer plays'"
check "the package suggests ffmpeg, which /render's videos need (got '$(dpkg-deb -f "$deb" Suggests)')" \
    [ "$(dpkg-deb -f "$deb" Suggests)" = ffmpeg ]

if [ "${KORVANTA_DEB_CHROOT:-0}" = 1 ]; then
    . "$E2E_REPO/scripts/debian-chroot.sh"
    # Not below the work folder: a tmpfs /tmp is often mounted nodev, and
    # debootstrap needs device files. Unmounted before removal, whatever happens.
    chroot_dir=$(mktemp -d /var/tmp/korvanta-bookworm.XXXXXX)
    trap 'debian_chroot_unmount "$chroot_dir" && rm -rf --one-file-system "$chroot_dir"; e2e_cleanup' EXIT
    if debian_chroot_bootstrap "$chroot_dir" "$E2E_WORK/debootstrap.log"; then
        cp "$deb" "$chroot_dir/tmp/"
        mount -t proc proc "$chroot_dir/proc" # the program finds itself through it
        timeout 900 chroot "$chroot_dir" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq /tmp/$(basename "$deb")" >"$E2E_WORK/chroot-apt.log" 2>&1
        check "apt installs the package with its dependencies into a fresh Debian 12" [ $? = 0 ]
        got=$(chroot "$chroot_dir" korvanta --version 2>&1)
        check "korvanta --version in the fresh Debian 12 (got '$got')" [ "$got" = "Korvanta 2.7.0" ]
        missing=$(chroot "$chroot_dir" ldd /usr/bin/korvanta | grep 'not found')
        check "every library resolves in the fresh system ($missing)" [ -z "$missing" ]
        # It starts there with only what the package pulled in: this machine's
        # X server and a sound server reached through their sockets.
        start_xvfb 1280x1024 && start_pulse
        mkdir -p "$chroot_dir/tmp/.X11-unix" "$chroot_dir/tmp/pulse"
        mount --bind /tmp/.X11-unix "$chroot_dir/tmp/.X11-unix" &&
            mount --bind "$XDG_RUNTIME_DIR" "$chroot_dir/tmp/pulse"
        run_program 60 chroot "$chroot_dir" env -i DISPLAY="$DISPLAY" PULSE_SERVER=unix:/tmp/pulse/native \
            HOME=/root LIBGL_ALWAYS_SOFTWARE=1 korvanta
        wid=$(find_window Korvanta 30)
        check "the packaged program opens its window in the fresh Debian 12 ($(program_stderr | head -n 3 | tr '\n' ' '))" \
            [ -n "$wid" ]
        [ -n "$wid" ] && close_window "$wid"
        wait_program 20
        check "it closes with exit code 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
        debian_chroot_unmount "$chroot_dir"
    else
        fail "debootstrap bookworm ($(tail -n 2 "$E2E_WORK/debootstrap.log" | tr '\n' ' '))"
    fi
else
    log "the chroot install of the package is skipped (KORVANTA_DEB_CHROOT=1 runs it)"
fi

# --- the Windows zip ----------------------------------------------------------------
if [ -f "$E2E_WIN32_BUILD/build.ninja" ]; then
    cmake --build "$E2E_WIN32_BUILD" --target zip >"$E2E_WORK/zip.log" 2>&1
    zip=$E2E_WIN32_BUILD/Korvanta-2.7.0-win32.zip
    check "the zip target builds Korvanta-2.7.0-win32.zip" [ -f "$zip" ]
    unzip -Z1 "$zip" 2>/dev/null | sort >"$E2E_WORK/zip.txt"
    check "the zip holds Korvanta.exe, README.txt, the licences and Presets.ini (got $(tr '\n' ' ' <"$E2E_WORK/zip.txt"))" \
        [ "$(tr '\n' ' ' <"$E2E_WORK/zip.txt")" = "Korvanta.exe LICENSE-DejaVu.txt LICENSE.txt Presets.ini README.txt " ]
    unzipped="$E2E_WORK/Mein Programm – Ünïcödé"
    mkdir -p "$unzipped"
    (cd "$unzipped" && unzip -q "$zip")
    for named in $(tr -d '\r' <"$unzipped/LICENSE.txt" | grep -o '[A-Za-z-]*\.txt' | sort -u); do
        check "the licence file LICENSE.txt names, $named, is in the zip" [ -f "$unzipped/$named" ]
    done
    exe=$unzipped/Korvanta.exe
    text() { # text EXE: the code section's bytes
        i686-w64-mingw32-objcopy -O binary --only-section=.text "$1" "$E2E_WORK/text.bin" && cat "$E2E_WORK/text.bin"
    }
    check "the zipped program has the built program's code" cmp -s <(text "$exe") <(text "$E2E_WIN32_BUILD/Korvanta.exe")
    sections=$(i686-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /debug/ { print $2 }' | tr '\n' ' ')
    check_all "the zipped program has no debug sections (got '${sections}')" \
        '[ -z "$sections" ]' 'i686-w64-mingw32-objdump -h "$E2E_WIN32_BUILD/Korvanta.exe" | grep -q "\.debug_info"'
    dlls() { i686-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | sort | tr '\n' ' '; }
    check "the zipped program imports the DLLs the Windows-only check passes (got $(dlls "$exe"))" \
        [ "$(dlls "$exe")" = "$(dlls "$E2E_WIN32_BUILD/Korvanta.exe")" ]
    check_all "VERSIONINFO names the company, the copyright and the file" \
        "strings -el \"\$exe\" | grep -A1 -x CompanyName | grep -qx 'Korvanta Developers'" \
        "strings -el \"\$exe\" | grep -A1 -x LegalCopyright | grep -q 'Copyright (c) 2026 Korvanta Developers'" \
        "strings -el \"\$exe\" | grep -A1 -x OriginalFilename | grep -qx Korvanta.exe"
    check "the manifest declares DPI awareness" sh -c "strings '$exe' | grep -q '<dpiAware .*>true</dpiAware>'"
    # VERSIONINFO: the numbers of VS_FIXEDFILEINFO (after its signature) and the strings.
    numbers=$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read()
i = d.find(struct.pack("<I", 0xFEEF04BD))
v = struct.unpack("<IIII", d[i + 8:i + 24]) if i >= 0 else (0, 0, 0, 0)
print(" ".join("%d.%d.%d.%d" % (m >> 16, m & 0xFFFF, l >> 16, l & 0xFFFF) for m, l in (v[0:2], v[2:4])))' \
        "$exe")
    check "VERSIONINFO's file and product version are 2.7.0.0 (got $numbers)" [ "$numbers" = "2.7.0.0 2.7.0.0" ]
    check_all "VERSIONINFO's version strings are 2.7.0" \
        "strings -el \"\$exe\" | grep -A1 -x FileVersion | grep -qx 2.7.0" \
        "strings -el \"\$exe\" | grep -A1 -x ProductVersion | grep -qx 2.7.0"
    for text in README.txt LICENSE.txt LICENSE-DejaVu.txt Presets.ini; do
        lines=$(wc -l <"$unzipped/$text")
        crlf=$(grep -c $'\r$' "$unzipped/$text")
        check_all "$text ends every line with CR LF ($crlf of $lines)" "[ $lines -gt 5 ]" "[ $crlf = $lines ]"
    done
    check "README.txt is the one for Windows users" \
        sh -c "tr -d '\r' <'$unzipped/README.txt' | cmp -s - '$E2E_REPO/packaging/README-Windows.txt'"
    check "Presets.ini is the sample" sh -c "tr -d '\r' <'$unzipped/Presets.ini' | cmp -s - '$E2E_REPO/packaging/Presets.ini'"

    # The unpacked program reads the sample beside it: End selects its first
    # preset, whose bottom-right corner colour is 0 0.1 0.2.
    start_xvfb 1280x1024 && start_pulse && start_wine
    check "no Config.ini before the first start" [ ! -e "$unzipped/Config.ini" ]
    run_program 90 wine "$exe" /border=0
    wid=$(find_window Korvanta 60)
    check "the unzipped program starts under Wine" [ -n "$wid" ]
    if [ -n "$wid" ]; then
        sleep 2
        send_keys "$wid" End
        sleep 2
        screenshot "$wid" "$E2E_WORK/zip-ocean.png"
        keep_artifact "$E2E_WORK/zip-ocean.png"
        check "End selects the zipped sample's first preset (corner $(pixel "$E2E_WORK/zip-ocean.png" 798 498))" \
            color_near "$E2E_WORK/zip-ocean.png" 798 498 0 25 51 4
        # Main menu, "options", twelve steps down to "write config".
        send_keys "$wid" Return
        sleep 0.5
        send_keys "$wid" Down Down Return
        sleep 0.5
        send_keys "$wid" Down Down Down Down Down Down Down Down Down Down Down Down Return
        wait_until 10 test -f "$unzipped/Config.ini"
        check "write config writes Config.ini beside the program, with the preset chosen" \
            sh -c "tr -d '\r' <'$unzipped/Config.ini' | grep -qx 'Preset=Ocean'"
        close_window "$wid"
        wait_program 30
        check "closing its window ends it with 0 (got $PROGRAM_EXIT)" [ "$PROGRAM_EXIT" = 0 ]
    fi
else
    fail "no Windows build in $E2E_WIN32_BUILD for the zip"
fi

e2e_finish
