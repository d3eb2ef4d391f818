#!/bin/sh
# Installs every package the build and the tests need on Debian 12.
# Idempotent: asks dpkg first and calls apt-get only for what is missing.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git ca-certificates
clang clang-format libclang-rt-14-dev llvm
libsdl2-dev libepoxy-dev libpulse-dev libx11-dev libxtst-dev libxext-dev
libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libegl1
libgtest-dev libgmock-dev googletest libbenchmark-dev libfftw3-dev
libfreetype-dev fonts-dejavu-core
g++-mingw-w64-i686 libz-mingw-w64-dev wine wine32:i386
libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
libstb-dev gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
xvfb xauth x11-utils x11-apps x11-xserver-utils xdotool xclip imagemagick libpng-dev zlib1g-dev openbox
pulseaudio pulseaudio-utils sox
pipewire pipewire-pulse wireplumber dbus-daemon
libsndfile1-dev libsamplerate0-dev ffmpeg
desktop-file-utils lintian man-db dpkg-dev unzip weston libdecor-0-plugin-1-cairo debootstrap python3
"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
    NEED_UPDATE=1
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ] || [ -n "${NEED_UPDATE:-}" ]; then
    if [ -n "$missing" ]; then
        echo "installing:$missing"
        $SUDO apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
    fi
fi
