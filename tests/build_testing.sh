#!/bin/sh
# CTest's BUILD_TESTING=OFF, as builders pass it, configures the library
# alone, without a warning; LIBTESK_TESTS=ON, given beside it, wins.
# usage: build_testing.sh SOURCE_DIR WORK_DIR [CMAKE_OPTION...]
set -eu
src=$1 work=$2
shift 2
. "$(dirname "$0")/harness.sh"
rm -rf "$work" && mkdir -p "$work"
configure() { # DIR OPTION...
    dir=$1
    shift
    cmake -S "$src" -B "$work/$dir" "$@" >"$work/$dir.log" 2>&1 || { cat "$work/$dir.log"; return 1; }
}
tests() { # DIR: how many tests ctest finds
    (cd "$work/$1" && ctest -N) | sed -n 's/^Total Tests: //p'
}
quiet() { ! grep -A3 'CMake Warning' "$work/$1.log"; }

check "BUILD_TESTING=OFF configures" configure off "$@" -DBUILD_TESTING=OFF
check "BUILD_TESTING=OFF: no warning" quiet off
check "BUILD_TESTING=OFF: no test" [ "$(tests off)" = 0 ]
check "BUILD_TESTING=OFF: no example" [ ! -e "$work/off/examples" ]
check "LIBTESK_TESTS=ON wins over BUILD_TESTING=OFF" configure on "$@" -DBUILD_TESTING=OFF -DLIBTESK_TESTS=ON
check "LIBTESK_TESTS=ON: the suite's tests" [ "$(tests on)" -gt 0 ]
finish build_testing
