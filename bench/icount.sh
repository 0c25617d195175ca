#!/bin/sh
# Instructions per call, counted by callgrind: other work on the machine does
# not move them; where the stack lies (the program's path and environment)
# moves them by a few.
# usage: icount.sh LOG_ICOUNT  ->  "scenario<TAB>who<TAB>instructions" lines
set -eu
prog=$1 n=20000
total() {
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "$prog" "$@" </dev/null >/dev/null 2>&1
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
