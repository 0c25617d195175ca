#!/bin/sh
# android_calls.c, as a porter builds it: as C and C++, by GCC and clang, at
# -O0 and at -O2 with _FORTIFY_SOURCE, against Android's headers and
# libtesk_android_log.h, clean under the warnings porters turn on. Each
# program runs its table of cases; then its ELF says that the header left
# nothing of Android's behind: the only Android name it needs is
# __android_log_print, it defines none as a global symbol, and, linked
# --as-needed, it needs no library but this one and the C library (and,
# from C++ on 32-bit Arm, libgcc_s): not the C++ library either.
# android_strict.c compiles clean as a porter's strict build compiles it
# (-std=c11 or -std=c++17, -pedantic-errors); and with Android's folder
# given with -I, where its headers warn of their own lines, the header
# adds no warning of its own. A file that includes the header and calls
# nothing of it gains no symbol, defined or undefined; and a file that
# includes <android/log.h> alone through the setting's folder gets the
# header's calls.
# usage: android_calls.sh GCC GXX CLANG CLANGXX TRIPLE ANDROID_INCLUDE_DIR SOURCE_DIR
#            LIBRARY_DIR WORK_DIR READELF [RUN...]
set -eu
gcc=$1 gxx=$2 clang=$3 clangxx=$4 triple=$5 inc=$6 src=$7 libdir=$8 work=$9
readelf=${10}
shift 10
mkdir -p "$work"
. "$src/tests/harness.sh"

target=
[ -z "$triple" ] || target=--target=$triple
warnings="-Wall -Wextra -Werror -Wformat=2 -Wshadow -Wredundant-decls -Wcast-qual -Wundef -Wswitch-enum"
lenient=$(echo "$warnings" | sed "s/ -Werror//")
c_warnings="-Wmissing-prototypes -Wstrict-prototypes -Wdeclaration-after-statement"
c_strict="-std=c11 -pedantic-errors"
cxx_strict="-std=c++17 -pedantic-errors"
cxx_warnings="-Wmissing-declarations -Wzero-as-null-pointer-constant -Wold-style-cast"

builds() { # PROGRAM COMPILER ARGS...
    out=$1
    shift
    "$@" -isystem "$inc" -I"$src/include" "$src/tests/android_calls.c" -L"$libdir" -ltesk_utils \
        -Wl,-rpath,"$libdir" -Wl,--as-needed -o "$out" >"$out.log" 2>&1 || { sed 's/^/  /' "$out.log"; return 1; }
}
strict() { # LOG COMPILER ARGS...
    log=$1
    shift
    "$@" -isystem "$inc" -I"$src/include" -c "$src/tests/android_strict.c" -o "$log.o" >"$log" 2>&1 ||
        { sed 's/^/  /' "$log"; return 1; }
}
# Diagnostics located outside Android's folder: the header's, or the file's.
no_warning_of_its_own() { # LOG COMPILER ARGS...
    log=$1
    shift
    "$@" -I"$inc" -I"$src/include" -c "$src/tests/android_strict.c" -o "$log.o" >"$log" 2>&1
    own=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error)' "$log" | grep -v "^$inc/") || true
    [ -z "$own" ] || { echo "$own" | sed 's/^/  /'; return 1; }
}
# A porter's file that logs nothing, with every header the opt-in one
# defines calls for: its object holds its own function and nothing else.
cat >"$work/nothing.c" <<'EOF'
#include <log/log.h>
#include "libtesk_android_log.h"
#ifdef __cplusplus
extern "C"
#endif
int nothing(int x);
int nothing(int x) { return x + 1; }
EOF
gains_nothing() { # OBJECT COMPILER ARGS...
    obj=$1
    shift
    "$@" -isystem "$inc" -I"$src/include" -c "$work/nothing.c" -o "$obj" >"$obj.log" 2>&1 ||
        { sed 's/^/  /' "$obj.log"; return 1; }
    # ($-names are Arm's mapping symbols, the assembler's own.)
    names=$("$readelf" -W --syms "$obj" | awk '$4 != "SECTION" && $4 != "FILE" && $8 != "" && $8 !~ /^\$/ && NR > 3 { print $8 }' |
        sort -u | tr '\n' ' ')
    [ "$names" = "nothing " ] || { echo "  symbols: $names"; return 1; }
}
# The setting's folder first: <android/log.h> alone brings the header in.
cat >"$work/setting.c" <<'EOF'
#include <android/log.h>
int main(void) { return __android_log_write(ANDROID_LOG_INFO, "t", "through the setting\n") != 20; }
EOF
setting_brings_it() { # PROGRAM COMPILER ARGS...
    out=$1
    shift
    "$@" -I"$src/include/libtesk_android" -isystem "$inc" -I"$src/include" "$work/setting.c" -L"$libdir" -ltesk_utils \
        -Wl,-rpath,"$libdir" -o "$out" >"$out.log" 2>&1 || { sed 's/^/  /' "$out.log"; return 1; }
}
runs() { # PROGRAM RUN...
    program=$1
    shift
    "$@" "$program" >"$program.out" 2>&1 || { sed 's/^/  /' "$program.out"; return 1; }
}
android_names() { # PROGRAM --dyn-syms|--syms undefined|defined: global Android names
    "$readelf" -W "$2" "$1" | awk -v want="$3" '
        $8 ~ /^_*android_/ && (want == "undefined" ? $7 == "UND" : $7 != "UND" && $5 != "LOCAL") {
            sub(/@.*/, "", $8); print $8 }' | sort -u | tr '\n' ' '
}
needs_print_alone() {
    names=$(android_names "$1" --dyn-syms undefined)
    [ "$names" = "__android_log_print " ] || { echo "  undefined: $names"; return 1; }
}
defines_none() {
    names=$(android_names "$1" --syms defined)
    [ -z "$names" ] || { echo "  defined: $names"; return 1; }
}
# 32-bit Arm's C++ unwind tables name personality routines of libgcc_s,
# in any C++ function that calls one not known to throw nothing (printf
# too): there, and only from C++, the unwinder may be needed as well.
links_alone() { # PROGRAM LANGUAGE
    needed=$("$readelf" -dW "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | tr '\n' ' ')
    [ "$2" = c ] || case $triple in arm*) needed=$(echo "$needed" | sed 's/libgcc_s\.so\.1 //') ;; esac
    [ "$needed" = "libtesk_utils.so libc.so.6 " ] || { echo "  needs: $needed"; return 1; }
}

for compiler in gcc clang; do
    for lang in c c++; do
        case $compiler-$lang in
        gcc-c) cc=$gcc flags="-x c $c_warnings" std=$c_strict ;;
        gcc-c++) cc=$gxx flags="-x c++ $cxx_warnings" std=$cxx_strict ;;
        clang-c) cc=$clang flags="$target -x c $c_warnings" std=$c_strict ;;
        clang-c++) cc=$clangxx flags="$target -x c++ $cxx_warnings" std=$cxx_strict ;;
        esac
        # shellcheck disable=SC2086
        check "$compiler-$lang: Android's folder with -I, no warning of the header's own" \
            no_warning_of_its_own "$work/$compiler-$lang-I.log" "$cc" $flags $lenient -O2
        for opt in O0 O2; do
            level=-$opt
            [ $opt = O0 ] || level="-$opt -D_FORTIFY_SOURCE=2"
            variant=$compiler-$lang-$opt
            prog=$work/$variant
            rm -f "$prog"
            # shellcheck disable=SC2086
            check "$variant: builds" builds "$prog" "$cc" $flags $warnings $level
            # shellcheck disable=SC2086
            check "$variant: a strict build compiles clean" strict "$prog-strict.log" "$cc" $flags $std $warnings $level
            [ -f "$prog" ] || continue
            check "$variant: the table of cases passes" runs "$prog" "$@"
            check "$variant: needs no Android name but __android_log_print" needs_print_alone "$prog"
            check "$variant: defines no Android name" defines_none "$prog"
            check "$variant: needs no library but libtesk_utils.so" links_alone "$prog" $lang
            # shellcheck disable=SC2086
            check "$variant: a file that calls nothing of the header gains nothing" \
                gains_nothing "$prog-nothing.o" "$cc" $flags $warnings $level
            # shellcheck disable=SC2086
            check "$variant: <android/log.h> by the setting's folder brings the header" \
                setting_brings_it "$prog-setting" "$cc" $flags $warnings $level
            [ ! -f "$prog-setting" ] || check "$variant: the setting's program runs" runs "$prog-setting" "$@"
        done
    done
done
finish android_calls
