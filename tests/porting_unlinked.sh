#!/bin/sh
# Android's other logging calls are not in this library: code that calls
# them fails to link with "undefined reference", as the README says.
# usage: porting_unlinked.sh C_COMPILER LIBRARY_DIR WORK_DIR
set -eu
cc=$1 libdir=$2 work=$3
mkdir -p "$work"
fails=0
for f in __android_log_write __android_log_vprint __android_log_buf_print __android_log_assert \
    __android_log_is_loggable; do
    printf 'void %s(void);\nint main(void) { %s(); return 0; }\n' "$f" "$f" >"$work/$f.c"
    if "$cc" "$work/$f.c" -L"$libdir" -ltesk_utils -o "$work/$f" 2>"$work/$f.log"; then
        echo "FAIL $f linked"; fails=$((fails + 1))
    elif grep -q "undefined reference to .$f'" "$work/$f.log"; then
        echo "ok   $f: undefined reference"
    else
        echo "FAIL $f:"; cat "$work/$f.log"; fails=$((fails + 1))
    fi
done
exit "$fails"
