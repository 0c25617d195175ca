#!/bin/sh
# Installs a build into a staging root, then builds and runs a program
# against it twice: through pkg-config, and as a CMake project.
# usage: run.sh BUILD_DIR C_COMPILER [TOOLCHAIN_FILE [EMULATOR...]]
set -eu
build=$1 cc=$2 toolchain=${3:-}
shift 2; [ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
work=$build/consumer
stage=$work/stage
rm -rf "$work"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

expect() { # program: runs it and checks what it printed
    out=$("$@")
    [ "$out" = "not ready" ] || { echo "FAIL: $* printed [$out]"; exit 1; }
    echo "ok   $*"
}

pcdir=$(dirname "$(find "$stage" -name libtesk_utils.pc)")
flags=$(PKG_CONFIG_PATH= PKG_CONFIG_LIBDIR=$pcdir pkg-config --cflags --libs libtesk_utils)
# shellcheck disable=SC2086
"$cc" -Wall -Werror "$here/consumer.c" $flags -Wl,-rpath,"$pcdir/.." -o "$work/consumer_pc"
expect "$@" "$work/consumer_pc"

if [ -n "$toolchain" ]; then
    cmake -S "$here" -B "$work/cmake" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_FIND_ROOT_PATH="$stage" \
        -DCMAKE_PREFIX_PATH=/usr >/dev/null
else
    cmake -S "$here" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$stage/usr" >/dev/null
fi
cmake --build "$work/cmake" >/dev/null
expect "$@" "$work/cmake/consumer"
echo "consumers: 2 passed, 0 failed"
