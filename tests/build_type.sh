#!/bin/sh
# Without a build type, a builder's flags that choose the optimisation are
# the library's flags, with nothing appended after them; C++ flags without
# an -O get the optimised default build type.
# usage: build_type.sh SOURCE_DIR WORK_DIR [CMAKE_OPTION...]
set -eu
src=$1 work=$2
shift 2
. "$(dirname "$0")/harness.sh"
rm -rf "$work" && mkdir -p "$work"
# The options, quoted for eval: inside check's eval, "$@" is check's own
# words, not this script's.
opts=$(quoted "$@")
configure() { # NAME CFLAGS CXXFLAGS: configures with this script's options
    dir=$work/$1 cflags=$2 cxxflags=$3
    eval "set -- $opts"
    CFLAGS=$cflags CXXFLAGS=$cxxflags cmake_nested -S "$src" -B "$dir" "$@" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF \
        -DLIBTESK_INSTALL=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$dir.log" 2>&1 || { cat "$dir.log"; return 1; }
}
build_type() { sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$work/$1/CMakeCache.txt"; }
# The library's compile line, from -O on: the builder's level must be the last.
compile_tail() { grep -o ' -O[^"]*libtesk_log\.cpp' "$work/$1/compile_commands.json" | head -n 1; }

check "no flags: RelWithDebInfo" eval 'configure plain "" "" && [ "$(build_type plain)" = RelWithDebInfo ]'
check "-Wall: RelWithDebInfo" eval 'configure wall -Wall -Wall && [ "$(build_type wall)" = RelWithDebInfo ]'
# The library is C++: an -O in CFLAGS alone leaves it to the default.
check "CFLAGS=-Og alone: RelWithDebInfo" eval 'configure c_only -Og "" && [ "$(build_type c_only)" = RelWithDebInfo ]'
check "-Og -g: no build type" eval 'configure og "-Og -g" "-Og -g" && [ "$(build_type og)" = "" ]'
tail=$(compile_tail og)
echo "  compiled with: $tail"
check "-Og -g: the last level is -Og, no -g or -D after it" eval 'case $tail in " -Og -g "*) ! echo "${tail#" -Og -g"}" | grep -Eq " -(O|g|D)";; *) false;; esac'
finish build_type
