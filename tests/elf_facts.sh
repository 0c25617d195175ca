#!/bin/sh
# Checks the facts of the built shared object that its users rely on.
# usage: elf_facts.sh LIBRARY TRIPLE [GLIBC_FLOOR]
# Without a floor (a triple without a row) that check is skipped: exit 77.
lib=$1 triple=$2 floor=${3:-}
passed=0 fails=0 skipped=0
check() { # name, then a command that succeeds when the fact holds
    name=$1; shift
    if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; fails=$((fails + 1)); fi
}
dyn=$(readelf -dW "$lib") || exit 1
syms=$(readelf --dyn-syms -W "$lib") || exit 1
phdrs=$(readelf -lW "$lib") || exit 1
vers=$(readelf -VW "$lib") || exit 1
# What the loader must provide: the version names the library needs.
needs=$(echo "$vers" | sed -n '/\.gnu\.version_r/,$ s/.*Name: \([^ ]*\).*/\1/p' | sort -u)

# Those that are not global, default visibility and unversioned (name@VER).
odd=$(echo "$syms" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $4 != "SECTION" && ($5 != "GLOBAL" || $6 != "DEFAULT" || $8 ~ /@/)')

check "soname is libtesk_utils.so" sh -c 'echo "$1" | grep -q "(SONAME).*\[libtesk_utils.so\]$"' _ "$dyn"
check "needs libc.so.6 alone" [ "$(echo "$dyn" | awk '/\(NEEDED\)/ {print $NF}')" = "[libc.so.6]" ]
check "exports are global, default visibility, unversioned" [ -z "$odd" ]
check "defines no symbol versions" sh -c '! echo "$1" | grep -q "(VERDEF)"' _ "$dyn"
if [ -z "$floor" ]; then
    echo "skip needs only GLIBC_x versions at the floor: no baseline for $triple; add a row and run make update-abi"
    skipped=1
else
    check "needs only GLIBC_x versions at GLIBC_$floor or older" sh -c '
    for v in $1; do
        n=${v#GLIBC_}
        case $n in ""|*[!0-9.]*|.*|*.|*..*) echo "  needs $v"; exit 1 ;; esac
        [ "$(printf "%s\n%s\n" "$n" "$2" | sort -V | tail -n1)" = "$2" ] || { echo "  needs $v"; exit 1; }
    done' _ "$needs" "$floor"
fi
check "runs no code when loaded or unloaded (no DT_INIT, DT_FINI or their arrays)" \
    sh -c '! echo "$1" | grep -qE "\((INIT|FINI|INIT_ARRAY|FINI_ARRAY|PREINIT_ARRAY)\)"' _ "$dyn"
# What the library calls: stdio, string and errno, and nothing that reads
# the environment, allocates or starts anything.
imports=$(echo "$syms" | awk '$1 ~ /^[0-9]+:$/ && $7 == "UND" && $8 != "" {sub(/@.*/, "", $8); print $8}' | sort -u)
check "calls only vsnprintf, fwrite, strlen, strncmp and errno" sh -c '
    for f in $1; do
        case $f in __errno_location|fwrite|stdout|strlen|strncmp|vsnprintf) ;; *) echo "  calls $f"; exit 1 ;; esac
    done' _ "$imports"
check "no text relocations" sh -c '! echo "$1" | grep -q TEXTREL' _ "$dyn"
check "stack not executable" sh -c 'echo "$1" | grep GNU_STACK | grep -q " RW  "' _ "$phdrs"
echo "elf facts: $passed passed, $fails failed, $skipped skipped"
[ "$fails" -eq 0 ] && [ "$skipped" -ne 0 ] && exit 77
exit "$fails"
