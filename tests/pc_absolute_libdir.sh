#!/bin/sh
# An absolute CMAKE_INSTALL_LIBDIR must reach the .pc file as it stands.
# usage: pc_absolute_libdir.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
. "$(dirname "$0")/harness.sh"
rm -rf "$work"
cmake_nested -S "$src" -B "$work" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF \
    -DCMAKE_INSTALL_PREFIX=/opt/tesk -DCMAKE_INSTALL_LIBDIR=/opt/tesk-libs/lib64 >/dev/null
pc() { PKG_CONFIG_PATH='' PKG_CONFIG_LIBDIR=$work pkg-config "$@" libtesk_utils; }
libs=$(pc --libs | sed "s/ *$//") cflags=$(pc --cflags | sed "s/ *$//")
check "Libs: [$libs]" [ "$libs" = "-L/opt/tesk-libs/lib64 -ltesk_utils" ]
check "Cflags: [$cflags]" [ "$cflags" = "-I/opt/tesk/include" ]
finish pc_absolute_libdir
