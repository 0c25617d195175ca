#!/bin/sh
# A static build is asked for. As the project itself, configure stops with
# the reason; as a parent's subdirectory, the parent's configure goes on and
# gets the shared library, with one line that says so.
# usage: shared_only.sh SOURCE_DIR WORK_DIR [CMAKE_OPTION...]
set -eu
src=$1 work=$2
shift 2
. "$(dirname "$0")/harness.sh"
rm -rf "$work" && mkdir -p "$work"
# The options, quoted for eval: inside check's eval, "$@" is check's own
# words, not this script's.
opts=$(quoted "$@")
configure() { # NAME SOURCE OPTION...: configure's status, its output in NAME.log;
    # this script's options come after the case's own.
    log=$work/$1.log dir=$work/$1 from=$2
    shift 2
    eval "set -- \"\$@\" $opts"
    cmake_nested -S "$from" -B "$dir" -DBUILD_SHARED_LIBS=OFF "$@" >"$log" 2>&1
}
says() { grep -q "$2" "$work/$1.log" || { cat "$work/$1.log"; return 1; }; }

check "top level: configure fails" eval '! configure top "$src" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF'
check "top level: says it is shared only" says top "libtesk_utils: BUILD_SHARED_LIBS=OFF: libtesk_utils is a shared"
check "top level: before any build file" [ ! -e "$work/top/Makefile" ]
check "subdirectory: configures" configure sub "$src/tests/consumer/subdir" "-DLIBTESK_SOURCE_DIR=$src"
check "subdirectory: one line says it is ignored" says sub \
    "^-- libtesk_utils: BUILD_SHARED_LIBS=OFF is ignored: libtesk_utils is a shared library only"
check "subdirectory: the shared library" eval 'cmake --build "$work/sub" >"$work/sub.build" 2>&1 &&
    [ -f "$work/sub/libtesk_utils/src/libtesk_utils.so" ] || { cat "$work/sub.build"; false; }'
finish shared_only
