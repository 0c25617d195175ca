#!/bin/sh
# Builds the library the way a distribution would, with dpkg-buildflags'
# hardening flags (with packed relative relocations, a default of some
# toolchains, and --no-as-needed after them) in CFLAGS, CXXFLAGS, CPPFLAGS
# and LDFLAGS, then checks the ELF facts and a %n call on the result: the
# builder's flags may not change what the library needs or does.
# usage: CC=... CXX=... distflags.sh SOURCE_DIR WORK_DIR DEB_ARCH GLIBC_FLOOR [TOOLCHAIN TRIPLE] [RUN...]
set -eu
src=$1 work=$2 debarch=$3 floor=$4 toolchain=${5:-} triple=${6:-}
shift 4; [ $# -gt 0 ] && shift; [ $# -gt 0 ] && shift
rm -rf "$work"

eval "$(DEB_HOST_ARCH=$debarch DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: Debian's helpers fold them in, as here.
CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS" LDFLAGS="$LDFLAGS -Wl,-z,pack-relative-relocs -Wl,--no-as-needed"
export CFLAGS CXXFLAGS LDFLAGS
echo "CXXFLAGS=$CXXFLAGS"
echo "LDFLAGS=$LDFLAGS"

cmake -S "$src" -B "$work" ${toolchain:+"-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DLIBTESK_TRIPLE=$triple"} \
    -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF -DLIBTESK_PACKAGE=OFF -DLIBTESK_INSTALL=OFF >/dev/null
cmake --build "$work" >/dev/null 2>"$work/build.log" || { cat "$work/build.log"; exit 1; }
sh "$src/tests/elf_facts.sh" "$work/src/libtesk_utils.so" "${triple:-host}" "$floor"

# shellcheck disable=SC2086
"$CC" $CFLAGS -I"$src/include" "$src/tests/percent_n.c" $LDFLAGS -L"$work/src" -ltesk_utils \
    -Wl,-rpath,"$work/src" -o "$work/percent_n" 2>"$work/build.log" || { cat "$work/build.log"; exit 1; }
"$@" "$work/percent_n"
echo "distflags: the hardened build stores %n"
