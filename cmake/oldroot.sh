#!/bin/sh
# The host suite on an older toolchain, as users of Debian 11 and Ubuntu
# 20.04 build it: a Debian 11 (bullseye) root with its own CMake 3.18,
# GCC 10, glibc 2.31 and GoogleTest 1.10, fetched through a private apt
# configuration (cmake/debroot.sh) and entered with chroot in a private
# mount namespace. It runs the plain CMake idiom, not the presets (3.25).
# Checks whose tools are too old there are named in EXPECTED_SKIPS; under
# CI=true any other skip fails.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/build/oldroot root=$top/build/oldroot/root
pkgs="dash bash coreutils sed grep gawk findutils diffutils tar gzip base-passwd libc-bin util-linux
  make cmake g++ binutils pkg-config googletest android-liblog-dev android-liblog
  zipalign abigail-tools strace"
# abi: libabigail 1.8 lacks what the baselines in abi/ are written with;
# install: no mount namespace can be made inside a chroot; toolchains and
# manpages: the root has no clang, dpkg-dev or man-db, as a plain build
# machine may not, and those checks say so.
EXPECTED_SKIPS="abi install toolchains manpages"

# shellcheck disable=SC2086
SUITE=bullseye sh "$top/cmake/debroot.sh" "$(dpkg --print-architecture)" "$dir" $pkgs
# What dpkg's maintainer scripts would have made: /bin/sh, cc, c++ and
# awk, users, and a /tmp; /dev and /proc are mounted below.
[ -e "$root/bin/sh" ] || ln -s dash "$root/bin/sh"
ln -sf gcc "$root/usr/bin/cc"
ln -sf g++ "$root/usr/bin/c++"
ln -sf gawk "$root/usr/bin/awk"
cp "$root/usr/share/base-passwd/passwd.master" "$root/etc/passwd"
cp "$root/usr/share/base-passwd/group.master" "$root/etc/group"
mkdir -p "$root/dev" "$root/proc" "$root/tmp"
chmod 1777 "$root/tmp"
# The tree as it stands, without its builds.
rm -rf "$root/src" "$root/build"
mkdir "$root/src"
tar -C "$top" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/src" -xf -

unshare --mount --propagation private sh -eu -c '
    mount -t proc proc "$1/proc"
    mount --rbind /dev "$1/dev"
    chroot "$1" /sbin/ldconfig
    exec chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root CI="$2" sh -eu -c "
        cmake --version | head -n1; g++ --version | head -n1; ldd --version | head -n1
        cmake -S /src -B /build -DLIBTESK_TESTS=ON -DLIBTESK_WERROR=ON
        cmake --build /build -j $(nproc)
        cd /build && sh /src/cmake/ctest.sh /build \"$3\" ctest --output-on-failure -j $(nproc)"
' sh "$root" "${CI:-}" "$EXPECTED_SKIPS"
