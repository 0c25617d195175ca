#!/bin/sh
# Of Android's logging functions, the library has __android_log_print, and
# libtesk_android_log.h defines a few more in the program. Without the
# header, every other function that <android/log.h> and <log/log.h> declare
# (and so every macro that expands to one) fails to link with "undefined
# reference"; with it, the calls it defines link and the rest still fail.
# The porting guide names each function in the list where it belongs:
# "Links with the header." or "Does not link.".
# usage: porting_unlinked.sh C_COMPILER ANDROID_INCLUDE_DIR INCLUDE_DIR LIBRARY_DIR WORK_DIR PORTING_GUIDE
set -eu
cc=$1 inc=$2 include=$3 libdir=$4 work=$5 guide=$6
mkdir -p "$work"
printf '#include <android/log.h>\n#include <log/log.h>\n' >"$work/headers.c"
names=$("$cc" -E -isystem "$inc" "$work/headers.c" | grep -oE '\b_*android_[A-Za-z0-9_]+ *\(' |
    sed 's/ *($//' | sort -u | grep -vx __android_log_print)
[ -n "$names" ] || { echo "FAIL: no function found in Android's headers"; exit 1; }

# One program that calls them all, and __android_log_print, which must link.
{
    for f in $names __android_log_print; do printf 'void %s(void);\n' "$f"; done
    printf 'int main(void)\n{\n'
    for f in $names __android_log_print; do printf '    %s();\n' "$f"; done
    printf '    return 0;\n}\n'
} >"$work/calls.c"
"$cc" "$work/calls.c" -L"$libdir" -ltesk_utils -o "$work/calls" 2>"$work/link.log" &&
    { echo "FAIL: the program linked"; exit 1; }

# The same calls with Android's prototypes and the header: each argument a
# zero of its parameter's type, for the linker alone; each in a function of
# its own, as nothing after __android_log_assert would be compiled.
prototypes=$("$cc" -E -P -isystem "$inc" "$work/headers.c" | tr '\n' ' ')
call() { # FUNCTION: a call with Android's prototype
    params=$(echo "$prototypes" | grep -oE "\\b$1 *\\([^)]*\\)" | head -n 1 | sed 's/^[^(]*(//; s/)$//')
    args=
    old_ifs=$IFS
    IFS=,
    for p in $params; do
        p=$(echo "$p" | sed 's/^ *//; s/ *$//')
        case $p in '' | void | '...') continue ;; esac
        type=$(echo "$p" | sed -E 's/[A-Za-z_][A-Za-z0-9_]*$//')
        [ -n "$(echo "$type" | tr -d ' *')" ] || type=$p # an unnamed parameter
        args="${args:+$args, }($type){0}"
    done
    IFS=$old_ifs
    printf 'void call_%s(void);\nvoid call_%s(void)\n{\n    %s(%s);\n}\n' "$1" "$1" "$1" "$args"
}
with_header() { # OUTPUT FUNCTION...
    out=$1
    shift
    {
        printf '#include <android/log.h>\n#include <log/log.h>\n#include "libtesk_android_log.h"\n'
        for f in "$@"; do call "$f"; done
        printf 'int main(void)\n{\n    return 0;\n}\n'
    } >"$out.c"
    "$cc" -w -isystem "$inc" -I"$include" -c "$out.c" -o "$out.o" || { echo "FAIL: $out.c does not compile"; exit 1; }
    "$cc" "$out.o" -L"$libdir" -ltesk_utils -o "$out" 2>"$out.log"
}
# shellcheck disable=SC2086
with_header "$work/header_calls" $names && { echo "FAIL: the program linked with the header"; exit 1; }
provided=
for f in $names; do
    grep -q "undefined reference to .$f'" "$work/header_calls.log" || provided="$provided $f"
done

# The guide's two lists: from their opening words to the next paragraph that opens in bold.
section() { awk -v head="$1" 'index($0, head) == 1 { on = 1; print; next } /^\*\*/ { on = 0 } on' "$guide"; }
section '**Links with the header.**' >"$work/guide_header"
section '**Does not link.**' >"$work/guide_unlinked"

. "$(dirname "$0")/harness.sh"
undefined() { grep -q "undefined reference to .$1'" "$work/link.log"; }
defined() { ! undefined "$1"; }
in_list() { grep -q "\`$2\`" "$work/guide_$1"; }
only_in() { in_list "$1" "$2" && ! in_list "$3" "$2"; }
is_provided() { case " $provided " in *" $1 "*) return 0 ;; esac; return 1; }
for f in $names; do
    check "$f: undefined reference" undefined "$f"
    if is_provided "$f"; then
        check "$f: links with the header, and the guide says so" only_in header "$f" unlinked
    else
        check "$f: undefined with the header too, and the guide says so" only_in unlinked "$f" header
    fi
done
# shellcheck disable=SC2086
check "the header's calls link together:$provided" with_header "$work/provided" $provided
check "__android_log_print links" defined __android_log_print
finish porting_unlinked
