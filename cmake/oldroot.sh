#!/bin/sh
# The host suite on an older toolchain, as users of Debian 11 and Ubuntu
# 20.04 build it: a Debian 11 (bullseye) root with its own CMake 3.18,
# GCC 10, glibc 2.31 and GoogleTest 1.10, made by mmdebstrap
# (cmake/debroot.sh). It runs the plain CMake idiom, not the presets (3.25).
# Checks that cannot run there are named in EXPECTED_SKIPS; under CI=true
# any other skip fails.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/build/oldroot root=$top/build/oldroot/root
# A plain build machine: no dpkg-dev, man-db or clang.
pkgs="make,cmake,g++,binutils,pkg-config,googletest,android-liblog-dev,android-liblog,zipalign,abigail-tools,strace"
# abi: libabigail 1.8 lacks what the baselines in abi/ are written with.
EXPECTED_SKIPS="abi"

sh "$top/cmake/debroot.sh" make "$dir" bullseye "$(dpkg --print-architecture)" --variant=apt --include="$pkgs"
# The tree as it stands, without its builds.
rm -rf "$root/src" "$root/build"
mkdir "$root/src"
tar -C "$top" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/src" -xf -

sh "$top/cmake/debroot.sh" run "$dir" sh -eu -c "
    cmake --version | head -n1; g++ --version | head -n1; ldd --version | head -n1
    cmake -S /src -B /build -DLIBTESK_TESTS=ON -DLIBTESK_WERROR=ON
    cmake --build /build -j $(nproc)
    cd /build && sh /src/cmake/ctest.sh /build \"$EXPECTED_SKIPS\" ctest --output-on-failure -j $(nproc)"
