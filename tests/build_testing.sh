#!/bin/sh
# CTest's BUILD_TESTING=OFF, as builders pass it, configures the library
# alone, without a warning; LIBTESK_TESTS=ON, given beside it, wins.
# LIBTESK_NOT_FOUND: what the suite's own configure did not find.
# usage: CC=... CXX=... build_testing.sh SOURCE_DIR WORK_DIR [CMAKE_OPTION...]
set -eu
src=$1 work=$2
shift 2
. "$(dirname "$0")/harness.sh"
rm -rf "$work" && mkdir -p "$work"
configure() { # DIR OPTION...
    dir=$1
    shift
    cmake_nested -S "$src" -B "$work/$dir" "$@" >"$work/$dir.log" 2>&1 || { cat "$work/$dir.log"; return 1; }
}
tests() { # DIR: how many tests ctest finds
    (cd "$work/$1" && ctest -N) | sed -n 's/^Total Tests: //p'
}
quiet() { ! grep -A3 'CMake Warning' "$work/$1.log"; }

check "BUILD_TESTING=OFF configures" configure off "$@" -DBUILD_TESTING=OFF
check "BUILD_TESTING=OFF: no warning" quiet off
check "BUILD_TESTING=OFF: no test" [ "$(tests off)" = 0 ]
check "BUILD_TESTING=OFF: no example" [ ! -e "$work/off/examples" ]
# Where the suite's configure lacked something, ON demands it and fails.
if [ -z "${LIBTESK_NOT_FOUND:-}" ]; then
    check "LIBTESK_TESTS=ON wins over BUILD_TESTING=OFF" configure on "$@" -DBUILD_TESTING=OFF -DLIBTESK_TESTS=ON
    check "LIBTESK_TESTS=ON: the suite's tests" [ "$(tests on)" -gt 0 ]
else
    refuses() { ! configure on "$@" >/dev/null && grep -q "LIBTESK_TESTS=ON, but not found" "$work/on.log"; }
    check "LIBTESK_TESTS=ON wins over BUILD_TESTING=OFF: fails, as not found: $LIBTESK_NOT_FOUND" \
        refuses "$@" -DBUILD_TESTING=OFF -DLIBTESK_TESTS=ON
    skip "LIBTESK_TESTS=ON: the suite's tests" "not found: $LIBTESK_NOT_FOUND"
fi
# Where no program is looked for (no clang, no pkg-config), AUTO turns off
# only the tests that need one, and names them: the case tables stay.
case $LIBTESK_NOT_FOUND in *GoogleTest*) gtest= ;; *) gtest=yes ;; esac
if [ -n "$gtest" ]; then
    # The compilers by their paths, which a cross toolchain file would look for.
    check "no programs found: configures" configure auto "$@" -DCMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF \
        -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF "-DCMAKE_C_COMPILER=$CC" "-DCMAKE_CXX_COMPILER=$CXX"
    check "no programs found: android_calls off, and named" grep -qE "tests off: ([^;]* )?android_calls[ ;].*not found: " "$work/auto.log"
    check "no programs found: libtesk_tests stays" sh -c '(cd "$1" && ctest -N) | grep -q " libtesk_tests$"' _ "$work/auto"
else
    skip "no programs found: libtesk_tests stays" "not found: $LIBTESK_NOT_FOUND"
fi
finish build_testing
