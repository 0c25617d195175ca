#!/bin/sh
# Builds and runs one small program against this build three ways: through
# pkg-config and find_package on a staging install, and with the source tree
# as a subdirectory of the program's own CMake project.
# usage: CC=... CXX=... run.sh SOURCE_DIR BUILD_DIR [TOOLCHAIN_FILE TRIPLE] [RUN...]
set -eu
src=$1 build=$2 toolchain=${3:-} triple=${4:-}
shift 2; [ $# -gt 0 ] && shift; [ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
work=$build/consumer
stage=$work/stage
rm -rf "$work"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

. "$here/../harness.sh"
prints_not_ready() { # PROGRAM...: runs it and checks what it printed
    out=$("$@") && [ "$out" = "not ready" ] || { echo "  printed [$out]"; return 1; }
}
configure() { # cmake ARGS..., through the cross toolchain when there is one
    if [ -n "$toolchain" ]; then
        cmake "$@" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DLIBTESK_TRIPLE=$triple" >/dev/null
    else
        cmake "$@" >/dev/null
    fi
}

# The opt-in header of Android's other calls lies beside the library's.
includedir=$(dirname "$(find "$stage" -name libtesk_utils.h)")
check "libtesk_android_log.h beside libtesk_utils.h" test -f "$includedir/libtesk_android_log.h"

pcdir=$(dirname "$(find "$stage" -name libtesk_utils.pc)")
pc() { PKG_CONFIG_PATH='' PKG_CONFIG_LIBDIR=$pcdir pkg-config "$@" libtesk_utils; }
# pkg-config escapes the spaces a path may hold: its output is shell words.
build_pc() {
    eval "set -- $(pc --cflags --libs)"
    eval "libdir=$(pc --variable=libdir)"
    "$CC" -Wall -Werror "$here/consumer.c" "$@" -Wl,-rpath,"$libdir" -o "$work/consumer_pc"
}
build_pc
check "pkg-config" prints_not_ready "$@" "$work/consumer_pc"

if [ -n "$toolchain" ]; then
    configure -S "$here" -B "$work/cmake" "-DCMAKE_FIND_ROOT_PATH=$stage" -DCMAKE_PREFIX_PATH=/usr
else
    configure -S "$here" -B "$work/cmake" "-DCMAKE_PREFIX_PATH=$stage/usr"
fi
cmake --build "$work/cmake" >/dev/null
check "find_package" prints_not_ready "$@" "$work/cmake/consumer"

# As a subdirectory: none of the project's tests, examples or packaging come along.
configure -S "$here/subdir" -B "$work/subdir" "-DLIBTESK_SOURCE_DIR=$src"
cmake --build "$work/subdir" >/dev/null
check "add_subdirectory" prints_not_ready "$@" "$work/subdir/consumer"
finish consumers
