#!/bin/sh
# Instructions per call, counted by callgrind: other work on the machine does
# not move them, and neither does the caller. The counted program runs with
# a fixed environment of its own (a GLIBC_TUNABLES or LD_LIBRARY_PATH of the
# caller's would change which code is counted) and pads its stack to a page
# boundary (bench/pad.h: where the stack lies moves the copies' alignment).
# What still moves them: glibc, the compiler, and the string functions glibc
# picks for the processor (as valgrind presents it).
# Each program lists its scenarios, each with the two callers it compares
# ("scenario<TAB>who<TAB>who" lines), and makes N calls of one of them.
# usage: icount.sh PROGRAM...  ->  "scenario<TAB>who<TAB>instructions" lines
set -eu
n=20000
valgrind=$(command -v valgrind) || { echo "icount.sh: valgrind is missing" >&2; exit 1; }
tab=$(printf '\t')
total() { # PROGRAM ARGS...
    out=$(mktemp)
    env -i PATH=/usr/bin:/bin "$valgrind" --tool=callgrind --callgrind-out-file="$out" \
        "$@" </dev/null >/dev/null 2>&1
    awk '/^(summary|totals):/ {print $2; exit}' "$out"
    rm -f "$out"
}
for prog in "$@"; do
    list=$("$prog" --list)
    echo "$list" | while IFS=$tab read -r scenario who1 who2; do
        for who in "$who1" "$who2"; do
            base=$(total "$prog" "$scenario" "$who" 0)
            calls=$(total "$prog" "$scenario" "$who" "$n")
            printf '%s\t%s\t%s\n' "$scenario" "$who" $(( (calls - base) / n ))
        done
    done
done
