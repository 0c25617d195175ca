#!/bin/sh
# Checks the facts of the built shared object that its users rely on.
# usage: [OBJDUMP=...] elf_facts.sh LIBRARY [GLIBC_FLOOR]
# Without a floor (a triple without a row) that check is skipped, saying
# LIBTESK_NO_BASELINE: exit 77.
# OBJDUMP is one that disassembles the library's architecture.
lib=$1 floor=${2:-}
. "$(dirname "$0")/harness.sh"
dyn=$(readelf -dW "$lib") || exit 1
syms=$(sh "$(dirname "$0")/dynsyms.sh" "$lib") || exit 1
phdrs=$(readelf -lW "$lib") || exit 1
vers=$(readelf -VW "$lib") || exit 1
# What the loader must provide: the version names the library needs.
needs=$(echo "$vers" | sed -n '/\.gnu\.version_r/,$ s/.*Name: \([^ ]*\).*/\1/p' | sort -u)

# Those that are not global, default visibility and unversioned (name@VER).
odd=$(echo "$syms" | awk '$3 != "UND" && $4 != "SECTION" && ($1 != "GLOBAL" || $2 != "DEFAULT" || $6 ~ /@/)')

check "soname is libtesk_utils.so" sh -c 'echo "$1" | grep -q "(SONAME).*\[libtesk_utils.so\]$"' _ "$dyn"
check "needs libc.so.6 alone" [ "$(echo "$dyn" | awk '/\(NEEDED\)/ {print $NF}')" = "[libc.so.6]" ]
exports=$(echo "$syms" | awk '$3 != "UND" && $4 != "SECTION" {print $6}' | sort | tr '\n' ' ')
check "exports __android_log_print and libtesk_err_strs alone" sh -c '
    [ "$1" = "__android_log_print libtesk_err_strs " ] || { echo "  exports $1"; exit 1; }' _ "$exports"
check "exports are global, default visibility, unversioned" [ -z "$odd" ]
# gold writes a version definition whenever a version script is given: a
# lone BASE entry that names the file and versions no symbol. That one is
# no version a program can bind to, and is let through.
verdefs=$(echo "$vers" | sed -n '/\.gnu\.version_d/,/^$/ s/.*Flags: \([^ ]*\) .*Name: \(.*\)/\1 \2/p')
check "defines no symbol versions (gold's lone BASE entry aside)" \
    sh -c '[ -z "$1" ] || [ "$1" = "BASE libtesk_utils.so" ]' _ "$verdefs"
if [ -z "$floor" ]; then
    skip "needs only GLIBC_x versions at the floor" "${LIBTESK_NO_BASELINE:-no floor given}"
else
    check "needs only GLIBC_x versions at GLIBC_$floor or older" sh -c '
    for v in $1; do
        n=${v#GLIBC_}
        case $n in ""|*[!0-9.]*|.*|*.|*..*) echo "  needs $v"; exit 1 ;; esac
        [ "$(printf "%s\n%s\n" "$n" "$2" | sort -V | tail -n1)" = "$2" ] || { echo "  needs $v"; exit 1; }
    done' _ "$needs" "$floor"
fi
check "no packed relative relocations (no RELR tag; glibc before 2.36 ignores them)" \
    sh -c '! echo "$1" | grep -q "(RELR)"' _ "$dyn"
check "runs no code when loaded or unloaded (no DT_INIT, DT_FINI or their arrays)" \
    sh -c '! echo "$1" | grep -qE "\((INIT|FINI|INIT_ARRAY|FINI_ARRAY|PREINIT_ARRAY)\)"' _ "$dyn"
# What the library calls: stdio, string and errno, and nothing that reads
# the environment, allocates or starts anything; and libc's stack smashing
# report, where a builder's stack protector is kept.
imports=$(echo "$syms" | awk '$3 == "UND" && $6 != "" {sub(/@.*/, "", $6); print $6}' | sort -u)
check "calls only vsnprintf, fputs, strlen, strncmp, errno (and __stack_chk_fail)" sh -c '
    for f in $1; do
        case $f in __errno_location|__stack_chk_fail|fputs|stdout|strlen|strncmp|vsnprintf) ;; *) echo "  calls $f"; exit 1 ;; esac
    done' _ "$imports"
check "no text relocations" sh -c '! echo "$1" | grep -q TEXTREL' _ "$dyn"
check "stack not executable" sh -c 'echo "$1" | grep GNU_STACK | grep -q " RW  "' _ "$phdrs"
# What Debian's baseline of each architecture lacks, by mnemonic and
# operands as objdump prints them: ARMv7-A with VFPv3-D16 (no Advanced
# SIMD, no VFPv4, no d16-d31, no integer divide); ARMv8.0-A (no LSE atomics,
# CRC, crypto, or pointer authentication outside the hint space); RV64GC
# (no bit manipulation, vector or half-precision); x86-64 (no SSSE3 or later).
machine=$(readelf -hW "$lib" | sed -n 's/^ *Machine: *//p')
case $machine in
ARM) beyond='\b[dq](1[6-9]|2[0-9]|3[01])\b|\bq[0-9]+\b|^v(ld|st)[1-4]|^v(fma|fms|fnma|fnms)\b|^[su]div\b|^v[a-z0-9]*\.(i8|i16|i32|i64|s8|u8|s16|u16|s64|u64|p8)\b|^v[a-z]*\.f32 d' ;;
AArch64) beyond='^(cas|ld(add|clr|eor|set|smax|smin|umax|umin)|st(add|clr|eor|set|smax|smin|umax|umin)|swp)[a-z]*\b|^(crc32|aes|sha1|sha256|sha512|pmull|ldapr|ldapur|irg|stg|fjcvtzs|fcmla|sqrdml)[a-z0-9]*\b|^(retaa|retab|braa|brab|blraa|blrab|ldraa|ldrab|pacia|pacib|pacda|pacdb|pacga|autia|autib|autda|autdb|xpaci|xpacd)\b' ;;
RISC-V) beyond='^(sh[123]add|add\.uw|slli\.uw|zext\.w|andn|orn|xnor|clzw?|ctzw?|cpopw?|max|maxu|min|minu|sext\.[bh]|zext\.h|rolw?|rorw?|roriw?|orc\.b|rev8|bclri?|bseti?|binvi?|bexti?|clmul[hr]?|czero)\b|^v|^f[a-z.]*\.h\b' ;;
"Advanced Micro Devices X86-64") beyond='%[yz]mm|^v|^(pshufb|palignr|popcnt|lzcnt|tzcnt|movbe|crc32|pcmp[ei]str[im]|ptest|pblendvb|pmins[db]|pmaxs[db]|andn|bzhi|sarx|shlx|shrx|pdep|pext|rorx)\b' ;;
esac
if [ -z "${beyond:-}" ]; then
    skip "no instruction beyond Debian's baseline" "none known for $machine"
else
    # "mnemonic operands" of each instruction.
    insns=$(${OBJDUMP:-objdump} -d --no-show-raw-insn "$lib" | awk -F'\t' '/^ *[0-9a-f]+:\t/ && NF >= 2 {print $2, $3}')
    check "no instruction beyond Debian's baseline for $machine" sh -c '
        [ -n "$1" ] || { echo "  nothing disassembled: set OBJDUMP to one for this architecture"; exit 1; }
        found=$(echo "$1" | grep -E "$2") || exit 0
        echo "$found" | sed "s/^/  /"; exit 1' _ "$insns" "$beyond"
fi
finish elf_facts
