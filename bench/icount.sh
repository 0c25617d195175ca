#!/bin/sh
# Instructions per call, counted by callgrind: other work on the machine does
# not move them, and neither does the caller. The counted program runs with
# a fixed environment of its own (a GLIBC_TUNABLES or LD_LIBRARY_PATH of the
# caller's would change which code is counted) and pads its stack to a page
# boundary (where the stack lies moves the copies' alignment).
# What still moves them: glibc, the compiler, and the string functions glibc
# picks for the processor (as valgrind presents it).
# usage: icount.sh LOG_ICOUNT  ->  "scenario<TAB>who<TAB>instructions" lines
set -eu
prog=$1 n=20000
valgrind=$(command -v valgrind) || { echo "icount.sh: valgrind is missing" >&2; exit 1; }
total() {
    out=$(mktemp)
    env -i PATH=/usr/bin:/bin "$valgrind" --tool=callgrind --callgrind-out-file="$out" \
        "$prog" "$@" </dev/null >/dev/null 2>&1
    awk '/^(summary|totals):/ {print $2; exit}' "$out"
    rm -f "$out"
}
"$prog" --list | while read -r scenario; do
    for who in libtesk floor; do
        base=$(total "$scenario" "$who" 0)
        calls=$(total "$scenario" "$who" "$n")
        printf '%s\t%s\t%s\n' "$scenario" "$who" $(( (calls - base) / n ))
    done
done
