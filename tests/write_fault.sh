#!/bin/sh
# A write(2) that fails on a line-buffered stdout (EIO, injected by strace
# into the second write): the call that made it returns -1 with EIO, its
# line is lost, and the next call prints and returns its length. Into a
# file and a pipe with stdout made line-buffered, and on a terminal, where
# stdio line-buffers stdout itself.
# usage: write_fault.sh PROGRAM WORK_DIR
set -eu
prog=$1 work=$2
. "$(dirname "$0")/harness.sh"
command -v strace >/dev/null || { skip write_fault "no strace (Debian's strace package)"; finish write_fault; }
strace -o /dev/null true 2>/dev/null || { skip write_fault "strace cannot trace here (ptrace refused)"; finish write_fault; }
mkdir -p "$work"
traced="strace -o /dev/null -e trace=write -e inject=write:error=EIO:when=2"
# NAME: the report and the output that arrived, against what they must be.
holds() {
    got=$(cat "$work/$1.report") out=$(tr -d '\r' <"$work/$1.out")
    want="call 2: -1 Input/output error"
    [ "$got" = "$want" ] && [ "$out" = "$(printf 'one\nthree')" ] && return 0
    printf '  reported: [%s]\n  wanted:   [%s]\n  output:   [%s]\n' "$got" "$want" "$out"
    return 1
}
file() { $traced "$prog" "$work/file.report" line >"$work/file.out" && holds file; }
pipe() {
    { $traced "$prog" "$work/pipe.report" line || echo "exit $?" >&2; } | cat >"$work/pipe.out"
    holds pipe
}
# script(1) runs the program on a pty of its own and copies what the
# terminal shows (a newline as CR LF) to its standard output.
terminal() {
    script -qec "$traced '$prog' '$work/terminal.report' default" /dev/null \
        </dev/null >"$work/terminal.out" && holds terminal
}
check "line-buffered file: the failed call is told, the next prints" file
check "line-buffered pipe: the failed call is told, the next prints" pipe
if command -v script >/dev/null; then
    check "terminal: the failed call is told, the next prints" terminal
else
    skip "terminal" "no script(1) (util-linux)"
fi
finish write_fault
