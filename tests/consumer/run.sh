#!/bin/sh
# Builds and runs one small program against this build three ways: through
# pkg-config and find_package on a staging install, and with the source tree
# as a subdirectory of the program's own CMake project.
# Then a library written for Android, ported with the one setting
# (libtesk_utils::android_log, and libtesk_android_log.pc).
# usage: CC=... CXX=... run.sh SOURCE_DIR BUILD_DIR ANDROID_INCLUDE_DIR [TOOLCHAIN_FILE TRIPLE] [RUN...]
set -eu
src=$1 build=$2 android_inc=$3 toolchain=${4:-} triple=${5:-}
shift 3; [ $# -gt 0 ] && shift; [ $# -gt 0 ] && shift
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
        cmake_nested "$@" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DLIBTESK_TRIPLE=$triple" >/dev/null
    else
        cmake_nested "$@" >/dev/null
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

# Code written for Android, with the one setting: Android's headers copied
# into the staging root, where a cross build's find-root rules find them.
mkdir -p "$stage/usr/include"
cp -R "$android_inc" "$stage/usr/include/android"
prints_asprintf() { # PROGRAM...
    out=$("$@") && [ "$out" = "asprintf kept" ] || { echo "  printed [$out]"; return 1; }
}
if [ -n "$toolchain" ]; then
    configure -S "$here/android" -B "$work/android" "-DCMAKE_FIND_ROOT_PATH=$stage" -DCMAKE_PREFIX_PATH=/usr
else
    configure -S "$here/android" -B "$work/android" "-DCMAKE_PREFIX_PATH=$stage/usr"
fi
cmake --build "$work/android" >/dev/null
found=$(sed -n 's/^LIBTESK_ANDROID_LOG_INCLUDE_DIR:PATH=//p' "$work/android/CMakeCache.txt")
check "libtesk_utils::android_log finds Android's headers in the root: $found" test "$found" = "$stage/usr/include/android"
check "libtesk_utils::android_log" prints_asprintf "$@" "$work/android/android_consumer"
# The same files through pkg-config: its flags first in CPPFLAGS.
build_android_pc() {
    apc() { PKG_CONFIG_PATH='' PKG_CONFIG_LIBDIR=$pcdir pkg-config "$@" libtesk_android_log; }
    eval "set -- $(apc --cflags)"
    for f in port state; do "$CC" -Wall -Wextra -Werror -fPIC "$@" -c "$here/android/$f.c" -o "$work/pc_$f.o" || return 1; done
    "$CC" "$@" -c "$here/android/nothing.S" -o "$work/pc_nothing.o" || return 1
    "$CC" -Wall -Werror "$@" -c "$here/android/main.c" -o "$work/pc_main.o" || return 1
    eval "set -- $(apc --libs)"
    "$CC" -shared "$work/pc_port.o" "$work/pc_state.o" "$work/pc_nothing.o" "$@" -Wl,-rpath,"$libdir" \
        -o "$work/libpc_port.so" &&
        "$CC" "$work/pc_main.o" "$@" -L"$work" -lpc_port -Wl,-rpath,"$work" -Wl,-rpath,"$libdir" -o "$work/android_pc"
}
check "libtesk_android_log.pc builds" build_android_pc
check "libtesk_android_log.pc" prints_asprintf "$@" "$work/android_pc"

# As a subdirectory: none of the project's tests, examples or packaging come along.
configure -S "$here/subdir" -B "$work/subdir" "-DLIBTESK_SOURCE_DIR=$src"
cmake --build "$work/subdir" >/dev/null
check "add_subdirectory" prints_not_ready "$@" "$work/subdir/consumer"
finish consumers
