#!/bin/sh
# Of Android's logging functions, only __android_log_print is here: every
# other function that <android/log.h> and <log/log.h> declare (and so every
# macro that expands to one) fails to link with "undefined reference", and
# the porting guide names each of them.
# usage: porting_unlinked.sh C_COMPILER ANDROID_INCLUDE_DIR LIBRARY_DIR WORK_DIR PORTING_GUIDE
set -eu
cc=$1 inc=$2 libdir=$3 work=$4 guide=$5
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

. "$(dirname "$0")/harness.sh"
undefined() { grep -q "undefined reference to .$1'" "$work/link.log"; }
defined() { ! undefined "$1"; }
named() { grep -q "\`$1\`" "$guide"; }
for f in $names; do
    check "$f: undefined reference" undefined "$f"
    check "$f: named in the porting guide" named "$f"
done
check "__android_log_print links" defined __android_log_print
finish porting_unlinked
