#!/bin/sh
# Checks the facts of the built shared object that its users rely on.
# usage: elf_facts.sh LIBRARY
lib=$1
passed=0 fails=0
check() { # name, then a command that succeeds when the fact holds
    name=$1; shift
    if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; fails=$((fails + 1)); fi
}
dyn=$(readelf -dW "$lib") || exit 1
syms=$(readelf --dyn-syms -W "$lib") || exit 1
phdrs=$(readelf -lW "$lib") || exit 1
class=$(readelf -hW "$lib" | awk '/Class:/ {print $2}')
ptr=8; [ "$class" = ELF32 ] && ptr=4

# Defined dynamic symbols, "name type binding visibility" a line; a version would show as name@VER.
defined=$(echo "$syms" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $4 != "SECTION" {print $8, $4, $5, $6}' | sort)
want=$(printf '__android_log_print FUNC GLOBAL DEFAULT\nlibtesk_err_strs OBJECT GLOBAL DEFAULT')
size_of() { echo "$syms" | awk -v n="$1" '$8 == n {print $3}'; }

check "soname is libtesk_utils.so" sh -c 'echo "$1" | grep -q "(SONAME).*\[libtesk_utils.so\]$"' _ "$dyn"
check "needs libc.so.6 alone" [ "$(echo "$dyn" | awk '/\(NEEDED\)/ {print $NF}')" = "[libc.so.6]" ]
check "defines its two symbols alone: global, default visibility, unversioned" [ "$defined" = "$want" ]
check "table spans six pointers" [ "$(size_of libtesk_err_strs)" = $((6 * ptr)) ]
check "function has code" [ "$(size_of __android_log_print)" -gt 0 ]
check "defines no symbol versions" sh -c '! echo "$1" | grep -q "(VERDEF)"' _ "$dyn"
check "glibc symbols at GLIBC_2.17 or older" sh -c '
    echo "$1" | grep -o "@GLIBC_[0-9.]*" | sed "s/@GLIBC_//" | sort -u | while read -r v; do
        [ "$(printf "%s\n2.17\n" "$v" | sort -V | tail -n1)" = 2.17 ] || { echo "  needs GLIBC_$v"; exit 1; }
    done' _ "$syms"
check "no text relocations" sh -c '! echo "$1" | grep -q TEXTREL' _ "$dyn"
check "stack not executable" sh -c 'echo "$1" | grep GNU_STACK | grep -q " RW  "' _ "$phdrs"
echo "elf facts: $passed passed, $fails failed"
exit "$fails"
