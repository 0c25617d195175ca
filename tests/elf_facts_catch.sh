#!/bin/sh
# The ELF facts must fail on what they guard against: a small library linked
# with packed relative relocations needs GLIBC_ABI_DT_RELR, and has start files.
# usage: elf_facts_catch.sh C_COMPILER WORK_DIR
set -eu
cc=$1 work=$2
mkdir -p "$work"
printf '#include <stdio.h>\nstatic int a, b;\nint *p[] = {&a, &b};\nint f(void) { return puts("x"); }\n' >"$work/relr.c"
"$cc" -shared -fPIC -Wl,-soname,libtesk_utils.so -Wl,-z,pack-relative-relocs "$work/relr.c" -o "$work/relr.so"
out=$(sh "$(dirname "$0")/elf_facts.sh" "$work/relr.so" 2.17) && { echo "$out"; echo "FAIL: the facts passed"; exit 1; }
echo "$out"
echo "$out" | grep -q "needs GLIBC_ABI_DT_RELR" || { echo "FAIL: GLIBC_ABI_DT_RELR went unnoticed"; exit 1; }
echo "$out" | grep -q "FAIL runs no code when loaded" || { echo "FAIL: the start files went unnoticed"; exit 1; }
echo "elf_facts_catch: ok"
