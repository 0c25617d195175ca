#!/bin/sh
# stdio's rules when a signal interrupts the flush (EINTR, injected by
# strace into the first write): the call whose message had to flush fails
# with EINTR and the text of the earlier calls, which succeeded, is gone; a
# failed flush at exit is told to no call; an fflush before exit is.
# usage: eintr.sh PROGRAM WORK_DIR   (exit 77: skipped)
set -eu
prog=$1 work=$2
command -v strace >/dev/null || { echo "no strace (Debian's strace package)"; exit 77; }
strace -o /dev/null true 2>/dev/null || { echo "strace cannot trace here (ptrace refused)"; exit 77; }
mkdir -p "$work"

fails=0
# row MODE EXPECTED_REPORT: what the calls reported, and that none of the
# messages that preceded the failed write reached the file.
row() {
    rc=0
    strace -f -o /dev/null -e trace=write -e inject=write:error=EINTR:when=1 \
        "$prog" "$work/$1.report" "$1" >"$work/$1.out" || rc=$?
    got=$(cat "$work/$1.report")
    if [ "$rc" -eq 0 ] && [ "$got" = "$2" ] && ! grep -q '^0*1$' "$work/$1.out"; then
        echo "ok   $1: ${2:-no call told}; the earlier messages are gone"
    else
        printf 'FAIL %s (exit %s)\n  reported: [%s]\n  wanted:   [%s]\n  stdout starts: %s\n' \
            "$1" "$rc" "$got" "$2" "$(head -c 40 "$work/$1.out")"
        fails=$((fails + 1))
    fi
}
row mid "call 53: -1 Interrupted system call"
row exit ""
row fflush "fflush: Interrupted system call"
exit "$fails"
