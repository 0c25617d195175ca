#!/bin/sh
# The opt-in header against Android's headers of other Debian releases than
# the installed one, each fetched and unpacked privately
# (tools/android_headers.sh; nothing is installed), in its own layout:
# - for each SUITE given (Debian 13's, trixie), libtesk_utils::android_log's
#   find of them in a root, and the suite's android_calls and android_state,
#   with their strict builds, by this machine's GCC and clang;
# - Debian 11's (bullseye), too old for the header: as C and C++, by GCC and
#   clang, a file that includes the header after <android/log.h>, one that
#   includes <log/log.h> through the setting's folder, and the state file
#   each stop at the header's one #error about Android's headers, with no
#   other diagnostic.
# usage: android_headers.sh SOURCE_DIR LIBRARY_DIR WORK_DIR GCC GXX CLANG CLANGXX TRIPLE READELF SUITE...
set -eu
src=$1 libdir=$2 work=$3 gcc=$4 gxx=$5 clang=$6 clangxx=$7 triple=$8 readelf=$9
shift 9
. "$src/tests/harness.sh"
mkdir -p "$work"

headers() { # SUITE: prints Android's folder of that release
    sh "$src/tools/android_headers.sh" "$1" 2>"$work/$1-fetch.log" || { sed 's/^/  /' "$work/$1-fetch.log" >&2; return 1; }
}
# The suite's own check, its failures shown.
# A skip passes only where it is the one these headers must make: the
# 1.1.0 header, kept for the version mixes, knows Debian 12's alone.
passes() { # CHECK SUITE FOLDER
    log=$work/$2-$1.log rc=0
    sh "$src/tests/$1.sh" "$gcc" "$gxx" "$clang" "$clangxx" "$triple" "$3" "$src" "$libdir" \
        "$work/$2/$1" "$readelf" >"$log" 2>&1 || rc=$?
    [ "$rc" -ne 0 ] || return 0
    if [ "$rc" -eq 77 ] && ! grep '^ *skip ' "$log" | grep -qv "needs Debian 12's Android headers"; then
        grep '^ *skip ' "$log"
        return 0
    fi
    grep -v '^ok ' "$log" | sed 's/^/  /'
    return 1
}
# libtesk_utils::android_log finds the release's headers in its root,
# searched as a prefix or, as a cross build does, as a find-root, and they
# compile through its folders.
finds() { # SUITE FOLDER prefix|root
    b=$work/$1-layout-$3 root=${2%/usr/include/android}
    rm -rf "$b"
    case $3 in
    prefix) set -- "-DCMAKE_PREFIX_PATH=$root/usr" ;;
    root) set -- "-DCMAKE_FIND_ROOT_PATH=$root" -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY ;;
    esac
    { cmake -S "$src/tests/integration/android_layout" -B "$b" "-DLIBTESK_SOURCE_DIR=$src" "$@" &&
        cmake --build "$b"; } >"$b.log" 2>&1 || { tail -n 20 "$b.log" | sed 's/^/  /'; return 1; }
    found=$(sed -n 's/^LIBTESK_ANDROID_LOG_INCLUDE_DIR:PATH=//p' "$b/CMakeCache.txt")
    [ "$found" = "$root/usr/include/android" ] || { echo "  found: $found"; return 1; }
}
for suite; do
    if ! inc=$(headers "$suite"); then
        check "$suite: Android's headers fetched" false
        continue
    fi
    for how in prefix root; do
        check "$suite: libtesk_utils::android_log finds them, as a $how" finds "$suite" "$inc" $how
    done
    for c in android_calls android_state; do
        check "$suite: $c" passes $c "$suite" "$inc"
    done
done

# Debian 11's: the header's #error that names what it needs, alone.
message=$(sed -n 's/^[[:space:]]*#[[:space:]]*error[[:space:]]*"\(.*android-liblog-dev.*\)"[[:space:]]*$/\1/p' \
    "$src/include/libtesk_android_log.h")
one_error() { # LOG COMPILER ARGS...
    log=$1
    shift
    if "$@" -c -o "$log.o" >"$log" 2>&1; then
        echo "  compiled"
        return 1
    fi
    diagnostics=$(grep -E ':[0-9]+(:[0-9]+)?: (fatal error|error|warning): ' "$log") || true
    if [ "$(echo "$diagnostics" | wc -l)" -eq 1 ] && echo "$diagnostics" | grep -qF "$message"; then
        return 0
    fi
    sed 's/^/  /' "$log" | head -n 20
    return 1
}
if [ -z "$message" ] || [ "$(echo "$message" | wc -l)" -ne 1 ]; then
    check "libtesk_android_log.h has one #error that names android-liblog-dev" false
elif ! old=$(headers bullseye); then
    check "bullseye: Android's headers fetched" false
else
    android=$(android_flags -isystem "$old")
    printf '#include <android/log.h>\n#include <libtesk_android_log.h>\nint main(void) { return 0; }\n' \
        >"$work/after.c"
    printf '#include <log/log.h>\nint main(void) { return 0; }\n' >"$work/setting.c"
    printf '#define LIBTESK_ANDROID_LOG_IMPLEMENTATION\n#include <libtesk_android_log.h>\n' >"$work/state.c"
    for compiler in gcc-c gxx-c++ clang-c clangxx-c++; do
        case $compiler in
        gcc-c) cc=$gcc ;;
        gxx-c++) cc=$gxx ;;
        clang-c) cc=$clang ;;
        clangxx-c++) cc=$clangxx ;;
        esac
        lang=${compiler#*-}
        for file in after setting state; do
            eval "set -- -x $lang -Wall -Wextra $android"
            [ $file != setting ] || set -- "$@" -I"$src/include/libtesk_android"
            check "bullseye, $compiler, $file.c: the header's one #error" \
                one_error "$work/bullseye-$compiler-$file.log" "$cc" "$@" -I"$src/include" "$work/$file.c"
        done
    done
fi
finish android_headers
