# Sourced (POSIX sh): a fresh Debian 12 in a folder, made by debootstrap from
# Debian's archive, and the mounts a container gives it. Used by
# scripts/test-in-fresh-debian.sh and tests/e2e/test_packages.sh.

# debian_chroot_bootstrap DIR LOG: a minimal bookworm in DIR (slow: minutes).
debian_chroot_bootstrap() {
    timeout 1800 debootstrap --variant=minbase bookworm "$1" http://deb.debian.org/debian >"$2" 2>&1
}

# debian_chroot_mount DIR: what a container has and a chroot lacks (proc
# aside, which belongs to the process tree that uses it): a read-only sysfs, a minimal /dev of its own (no host devices) with its own
# devpts and a tmpfs /dev/shm, and a tmpfs /tmp. No init system, no logind and
# no system bus: nothing here starts them.
debian_chroot_mount() {
    mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$1/sys" &&
        mount -t tmpfs -o mode=755,nosuid tmpfs "$1/dev" &&
        mknod -m 666 "$1/dev/null" c 1 3 && mknod -m 666 "$1/dev/zero" c 1 5 &&
        mknod -m 666 "$1/dev/full" c 1 7 && mknod -m 666 "$1/dev/random" c 1 8 &&
        mknod -m 666 "$1/dev/urandom" c 1 9 && mknod -m 666 "$1/dev/tty" c 5 0 &&
        ln -s /proc/self/fd "$1/dev/fd" && ln -s /proc/self/fd/0 "$1/dev/stdin" &&
        ln -s /proc/self/fd/1 "$1/dev/stdout" && ln -s /proc/self/fd/2 "$1/dev/stderr" &&
        mkdir "$1/dev/pts" "$1/dev/shm" && ln -s pts/ptmx "$1/dev/ptmx" &&
        mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$1/dev/pts" &&
        mount -t tmpfs -o mode=1777,nosuid,nodev shm "$1/dev/shm" &&
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$1/tmp"
}

# debian_chroot_unmount DIR: unmounts everything mounted below DIR, innermost
# first; fails when something stays mounted.
debian_chroot_unmount() {
    _chroot_dir=$(cd "$1" && pwd -P) || return 1
    for _chroot_mount in $(awk -v dir="$_chroot_dir" 'index($5, dir "/") == 1 { print $5 }' \
        /proc/self/mountinfo | sort -r); do
        umount "$_chroot_mount" 2>/dev/null || umount -l "$_chroot_mount"
    done
    ! awk -v dir="$_chroot_dir" 'index($5, dir "/") == 1 { found = 1 } END { exit !found }' \
        /proc/self/mountinfo
}
