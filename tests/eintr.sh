#!/bin/sh
# stdio's rules when a signal interrupts the flush (EINTR, injected by
# strace into the first write): the call whose message had to flush fails
# with EINTR and the text of the earlier calls, which succeeded, is gone; a
# failed flush at exit is told to no call; an fflush before exit is.
# usage: eintr.sh PROGRAM WORK_DIR
set -eu
prog=$1 work=$2
. "$(dirname "$0")/harness.sh"
command -v strace >/dev/null || { skip eintr "no strace (Debian's strace package)"; finish eintr; }
strace -o /dev/null true 2>/dev/null || { skip eintr "strace cannot trace here (ptrace refused)"; finish eintr; }
mkdir -p "$work"
# MODE EXPECTED_REPORT: what the calls reported, and that none of the
# messages that preceded the failed write reached the file.
reports() {
    rc=0
    strace -f -o /dev/null -e trace=write -e inject=write:error=EINTR:when=1 \
        "$prog" "$work/$1.report" "$1" >"$work/$1.out" || rc=$?
    got=$(cat "$work/$1.report")
    [ "$rc" -eq 0 ] && [ "$got" = "$2" ] && ! grep -q '^0*1$' "$work/$1.out" && return 0
    printf '  exit %s\n  reported: [%s]\n  wanted:   [%s]\n  stdout starts: %s\n' \
        "$rc" "$got" "$2" "$(head -c 40 "$work/$1.out")"
    return 1
}
check "mid: call 53 fails; the earlier messages are gone" reports mid "call 53: -1 Interrupted system call"
check "exit: no call told; the earlier messages are gone" reports exit ""
check "fflush: fflush told; the earlier messages are gone" reports fflush "fflush: Interrupted system call"
finish eintr
