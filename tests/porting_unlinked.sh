#!/bin/sh
# Of Android's logging functions, the library has __android_log_print,
# libtesk_android_log.h defines more in the program, and the state file
# (a file that defines LIBTESK_ANDROID_LOG_IMPLEMENTATION, then includes
# it) the ten that keep the process's state. Without the header, every other
# function that Android's installed headers declare (and so every macro
# that expands to one) fails to link with "undefined reference"; with it,
# the calls it defines link; with the state file too, its ten; the rest
# still fail. The porting guide names each function in exactly one list:
# "Links with the header.", "Links with the state file." or "Does not
# link.", and names in them no function that the headers do not declare.
# usage: porting_unlinked.sh C_COMPILER ANDROID_INCLUDE_DIR INCLUDE_DIR LIBRARY_DIR WORK_DIR PORTING_GUIDE
set -eu
cc=$1 inc=$2 include=$3 libdir=$4 work=$5 guide=$6
mkdir -p "$work"
# Every header of the folder, <log/log.h> (which the others need) first;
# the functions are what is declared in the folder's own lines.
{
    echo '#include <log/log.h>'
    (cd "$inc" && find . -name '*.h' | sed 's|^\./||' | sort) | sed 's/.*/#include <&>/'
} >"$work/headers.c"
names=$("$cc" -E -isystem "$inc" "$work/headers.c" |
    awk -v dir="\"$inc/" '/^# [0-9]+ "/ { android = index($3, dir) == 1; next } android' |
    grep -oE '\b[A-Za-z_][A-Za-z0-9_]* *\(' | sed 's/ *($//' | grep -i android | sort -u |
    grep -vx __android_log_print)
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
    params=$(echo "$prototypes" | grep -oE "\\b$1 *\\([^)]+\\)" | head -n 1 | sed 's/^[^(]*(//; s/)$//')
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
        cat "$work/headers.c"
        printf '#include "libtesk_android_log.h"\n'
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
# Again with the state file's object.
printf '#define LIBTESK_ANDROID_LOG_IMPLEMENTATION\n#include <android/log.h>\n#include "libtesk_android_log.h"\n' >"$work/state.c"
"$cc" -w -isystem "$inc" -I"$include" -c "$work/state.c" -o "$work/state.o" || { echo "FAIL: the state file does not compile"; exit 1; }
with_state() { # OUTPUT FUNCTION...
    out=$1
    shift
    with_header "$out" "$@" 2>/dev/null
    "$cc" "$out.o" "$work/state.o" -L"$libdir" -ltesk_utils -o "$out" 2>"$out.log"
}
# shellcheck disable=SC2086
with_state "$work/state_calls" $names && { echo "FAIL: the program linked with the state file"; exit 1; }
stateful=
for f in $names; do
    grep -q "undefined reference to .$f'" "$work/state_calls.log" || case " $provided " in
        *" $f "*) ;;
        *) stateful="$stateful $f" ;;
    esac
done

# The guide's two lists: from their opening words to the next paragraph that opens in bold.
section() { awk -v head="$1" 'index($0, head) == 1 { on = 1; print; next } /^\*\*/ { on = 0 } on' "$guide"; }
section '**Links with the header.**' >"$work/guide_header"
section '**Links with the state file.**' >"$work/guide_state"
section '**Does not link.**' >"$work/guide_unlinked"

. "$(dirname "$0")/harness.sh"
undefined() { grep -q "undefined reference to .$1'" "$work/link.log"; }
defined() { ! undefined "$1"; }
in_list() { grep -q "\`$2\`" "$work/guide_$1"; }
only_in() { # LIST FUNCTION: named in that list, and in neither other
    for list in header state unlinked; do
        if [ "$list" = "$1" ]; then in_list "$list" "$2" || return 1; else ! in_list "$list" "$2" || return 1; fi
    done
}
is_in() { case " $2 " in *" $1 "*) return 0 ;; esac; return 1; }
for f in $names; do
    check "$f: undefined reference" undefined "$f"
    if is_in "$f" "$provided"; then
        check "$f: links with the header, and the guide says so" only_in header "$f"
    elif is_in "$f" "$stateful"; then
        check "$f: links with the state file, and the guide says so" only_in state "$f"
    else
        check "$f: undefined with the state file too, and the guide says so" only_in unlinked "$f"
    fi
done
# The other way: every function a list names is one the headers declare.
# shellcheck disable=SC2016
listed() { cat "$work/guide_header" "$work/guide_state" "$work/guide_unlinked" |
    grep -oE '`[A-Za-z_][A-Za-z0-9_]*`' | tr -d '`' | grep -i android | sort -u; }
# shellcheck disable=SC2086
known="$(echo $names) __android_log_print $("$cc" -E -dM -isystem "$inc" "$work/headers.c" |
    awk '$1 == "#define" { sub(/\(.*/, "", $2); print $2 }' | grep -i android | tr '\n' ' ')"
declared() { # each a function or a macro of Android's headers
    extra=
    for f in $(listed); do is_in "$f" "$known" || extra="$extra $f"; done
    [ -z "$extra" ] || { echo "  not declared by Android's headers:$extra"; return 1; }
}
check "the guide's lists name only functions of Android's headers" declared
# shellcheck disable=SC2086
check "the header's calls link together:$provided" with_header "$work/provided" $provided
# shellcheck disable=SC2086
check "the state file's calls link together:$stateful" with_state "$work/stateful" $provided $stateful
check "__android_log_print links" defined __android_log_print
finish porting_unlinked
