#!/bin/bash
# Runs ./test.sh on a fresh Debian 12 as a container has it: made by
# debootstrap, no systemd, no logind, no system bus, its own process tree, and
# a clean clone of the checkout copied in. Needs root and Debian's archive.
# The exit status is that of the command run inside.
#
#   scripts/test-in-fresh-debian.sh [--root DIR] [CHECKOUT [REVISION]] [-- COMMAND...]
#
# CHECKOUT defaults to this repository, REVISION to its HEAD, COMMAND to
# ./test.sh. Without --root the system is made in a temporary folder and
# removed afterwards. With --root DIR it is kept in DIR, and a later run with
# the same DIR reuses it: the copy is moved to REVISION and keeps its build
# folders, so that e.g. `-- bash tests/e2e/test_x.sh` reruns one script there.
set -u
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/debian-chroot.sh"

root=
if [ "${1:-}" = --root ]; then
    root=$2
    shift 2
fi
checkout=$repo
revision=HEAD
[ $# -gt 0 ] && [ "$1" != -- ] && { checkout=$1; shift; }
[ $# -gt 0 ] && [ "$1" != -- ] && { revision=$1; shift; }
[ "${1:-}" = -- ] && shift
[ $# -gt 0 ] || set -- ./test.sh

[ "$(id -u)" = 0 ] || { echo "needs root (debootstrap, mount, chroot)" >&2; exit 2; }
commit=$(git -C "$checkout" rev-parse --verify "$revision^{commit}") ||
    { echo "no revision $revision in $checkout" >&2; exit 2; }

keep=1
if [ -z "$root" ]; then
    root=$(mktemp -d "${TMPDIR:-/var/tmp}/korvanta-debian.XXXXXX") || exit 2
    keep=0
fi
mkdir -p "$root"
root=$(cd "$root" && pwd -P)

finish() {
    if ! debian_chroot_unmount "$root"; then
        echo "still mounted below $root; left in place" >&2
    elif [ "$keep" = 0 ]; then
        rm -rf --one-file-system "$root" "$root.debootstrap.log"
    fi
}
trap finish EXIT
trap 'exit 130' INT TERM

if [ ! -e "$root/.korvanta-debian" ]; then
    echo "== debootstrap bookworm into $root"
    start=$(date +%s)
    if ! debian_chroot_bootstrap "$root" "$root.debootstrap.log"; then
        tail -n 20 "$root.debootstrap.log" >&2
        exit 2
    fi
    echo "debootstrap took $(($(date +%s) - start)) s"
    # As in a container image: package scripts start no services.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    [ -s "$root/etc/resolv.conf" ] || cp /etc/resolv.conf "$root/etc/resolv.conf"
    touch "$root/.korvanta-debian"
fi

copy=$root/root/korvanta
if [ -d "$copy/.git" ]; then
    echo "== moving the copy to $commit"
    git -C "$copy" fetch -q "$checkout" "$commit" && git -C "$copy" checkout -q --detach "$commit" &&
        git -C "$copy" reset -q --hard && git -C "$copy" clean -q -d -f || exit 2
else
    echo "== cloning $checkout at $commit"
    git clone -q --no-hardlinks --no-checkout "$checkout" "$copy" &&
        git -C "$copy" checkout -q --detach "$commit" || exit 2
fi

for dir in proc sys dev tmp; do
    mkdir -p "$root/$dir"
done
debian_chroot_mount "$root" || { echo "mounting the container's file systems failed" >&2; exit 2; }

echo "== running '$*' in the fresh Debian 12 (commit $commit)"
start=$(date +%s)
# A process tree (with its own proc), IPC and host name of its own, as in a
# container; the network is shared so that apt reaches the archive.
unshare --pid --fork --ipc --uts --kill-child --mount --propagation private --mount-proc="$root/proc" \
    chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" /bin/sh -c 'cd /root/korvanta && exec "$@"' \
    sh "$@"
code=$?
echo "== '$*' exited with $code after $(($(date +%s) - start)) s"
exit "$code"
