#!/bin/sh
# Checks the facts of the built shared object that its users rely on.
# usage: elf_facts.sh LIBRARY GLIBC_FLOOR
lib=$1 floor=$2
passed=0 fails=0
check() { # name, then a command that succeeds when the fact holds
    name=$1; shift
    if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; fails=$((fails + 1)); fi
}
dyn=$(readelf -dW "$lib") || exit 1
syms=$(readelf --dyn-syms -W "$lib") || exit 1
phdrs=$(readelf -lW "$lib") || exit 1

# Those that are not global, default visibility and unversioned (name@VER).
odd=$(echo "$syms" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $4 != "SECTION" && ($5 != "GLOBAL" || $6 != "DEFAULT" || $8 ~ /@/)')

check "soname is libtesk_utils.so" sh -c 'echo "$1" | grep -q "(SONAME).*\[libtesk_utils.so\]$"' _ "$dyn"
check "needs libc.so.6 alone" [ "$(echo "$dyn" | awk '/\(NEEDED\)/ {print $NF}')" = "[libc.so.6]" ]
check "exports are global, default visibility, unversioned" [ -z "$odd" ]
check "defines no symbol versions" sh -c '! echo "$1" | grep -q "(VERDEF)"' _ "$dyn"
check "glibc symbols at GLIBC_$floor or older" sh -c '
    echo "$1" | grep -o "@GLIBC_[0-9.]*" | sed "s/@GLIBC_//" | sort -u | while read -r v; do
        [ "$(printf "%s\n%s\n" "$v" "$2" | sort -V | tail -n1)" = "$2" ] || { echo "  needs GLIBC_$v"; exit 1; }
    done' _ "$syms" "$floor"
check "no text relocations" sh -c '! echo "$1" | grep -q TEXTREL' _ "$dyn"
check "stack not executable" sh -c 'echo "$1" | grep GNU_STACK | grep -q " RW  "' _ "$phdrs"
echo "elf facts: $passed passed, $fails failed"
exit "$fails"
