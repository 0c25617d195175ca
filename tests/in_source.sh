#!/bin/sh
# Configuring in the source folder is refused before CMake writes a build
# file: its Makefile would overwrite the tree's own. A copy of the top
# files stands for the tree.
# usage: in_source.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
. "$(dirname "$0")/harness.sh"
rm -rf "$work" && mkdir -p "$work"
cp "$src/CMakeLists.txt" "$src/Makefile" "$work/"
rc=0
(cd "$work" && cmake_nested .) >"$work/log" 2>&1 || rc=$?
check "configure fails" [ "$rc" -ne 0 ]
check "says why" grep -q "libtesk_utils: an in-source build is not supported" "$work/log"
check "the tree's Makefile is as it was" cmp -s "$src/Makefile" "$work/Makefile"
check "no other build file" [ ! -e "$work/cmake_install.cmake" ]
finish in_source
