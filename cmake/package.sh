#!/bin/sh
# Builds the Debian packages of debian/ with dpkg-buildpackage, in Debian
# roots made by cmake/debroot.sh under build/roots, and collects them in
# build/packages. The machine's own architecture comes first, in a root
# that has nothing but build-essential and the Build-Depends (a missing one
# fails the build); its suite runs, and then the packages' own checks
# (debian/tests) run there under autopkgtest. Every other architecture is
# cross-built with the cross and nocheck profiles in the same root, with
# the target's libc6 installed there for dpkg-shlibdeps. An architecture
# that the machine's release lacks (riscv64 on Debian 12) is cross-built in
# a root of the first release that has it (architectures.txt). The source
# tree is copied, so nothing is written into it.
# usage: package.sh PRESET...   (host, or a preset of architectures.txt)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
roots=$top/build/roots out=$top/build/packages
native=$(dpkg --print-architecture)
# shellcheck disable=SC1091
machine=$(. /etc/os-release && echo "$VERSION_CODENAME")
rm -rf "$out" && mkdir -p "$out"
built=

inroot() { sh "$top/cmake/debroot.sh" run "$roots/$release" "$@"; }

for preset in host "$@"; do
    if [ "$preset" = host ]; then
        arch=$native release=$machine
    else
        arch=$(sh "$top/cmake/arch.sh" debian "$preset") release=$(sh "$top/cmake/arch.sh" release "$preset") ||
            { echo "package.sh: no preset $preset in architectures.txt" >&2; exit 2; }
    fi
    case " $built " in *" $arch "*) continue ;; esac
    built="$built $arch"
    # A root of the machine's release, or of the first that has the architecture.
    sh "$top/cmake/debroot.sh" make "$roots/$release" "$release" "$native" --variant=buildd
    build=$roots/$release/root/build
    # A fresh copy of the tree, without builds or history.
    rm -rf "$build" && mkdir -p "$build/src"
    tar -C "$top" --exclude=./build --exclude=./.git -cf - . | tar -C "$build/src" -xf -
    if [ "$arch" = "$native" ]; then
        echo "== $arch: native, with the suite"
        inroot sh -euc 'apt-get update -qq && cd /build/src &&
            DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq ./ >/dev/null &&
            dpkg-buildpackage -us -uc -b'
        echo "== $arch: the packages' own checks (debian/tests), installed"
        inroot sh -euc 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null &&
            autopkgtest --no-built-binaries /build/*.deb /build/src -- null'
    else
        echo "== $arch: cross-built with the cross and nocheck profiles"
        inroot sh -euc 'dpkg --add-architecture "$1" && apt-get update -qq && cd /build/src &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "crossbuild-essential-$1" "libc6-dev:$1" >/dev/null &&
            DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq -a "$1" -P cross,nocheck ./ >/dev/null &&
            DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -a "$1" -Pcross,nocheck' sh "$arch"
    fi
    cp "$build"/*.deb "$build"/*.changes "$build"/*.buildinfo "$out/"
done
ls "$out"
