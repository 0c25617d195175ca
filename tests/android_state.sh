#!/bin/sh
# The state file's one state per process, built as porters build: the
# programs of android_state/ (main.c, lib.c as liba, libb and libc, the
# last opened with dlopen), as C and C++, by GCC and clang, at -O0 and -O2,
# the state in liba.so; then, by GCC as C at -O2, with the state in the
# program, non-PIE, -fvisibility=hidden, and by each linker (BFD, gold,
# lld, mold). Every link is --as-needed. Each program runs its table; the
# object that holds the state exports the ten calls, and the others none.
# usage: android_state.sh GCC GXX CLANG CLANGXX TRIPLE ANDROID_INCLUDE_DIR SOURCE_DIR
#            LIBRARY_DIR WORK_DIR READELF [RUN...]
set -eu
gcc=$1 gxx=$2 clang=$3 clangxx=$4 triple=$5 inc=$6 src=$7 libdir=$8 work=$9
readelf=${10}
shift 10
mkdir -p "$work"
. "$src/tests/harness.sh"
here=$src/tests/android_state
target=
[ -z "$triple" ] || target=--target=$triple
# The ten calls, the last Debian 12's __android_log_write_logger_data or
# Debian 13's __android_log_write_log_message; then the state's own three.
ten="__android_log_call_aborter __android_log_default_aborter __android_log_get_minimum_priority"
ten="$ten __android_log_logd_logger __android_log_set_aborter __android_log_set_default_tag"
ten="$ten __android_log_set_logger __android_log_set_minimum_priority __android_log_stderr_logger"
own="libtesk_android_log_v2_abort libtesk_android_log_v2_minimum libtesk_android_log_v2_write"

# builds DIR WHERE COMPILER FLAGS...: WHERE is lib or program
builds() {
    dir=$1 where=$2
    shift 2
    rm -rf "$dir"
    mkdir -p "$dir"
    state_lib='' state_prog=''
    if [ "$where" = lib ]; then state_lib=$here/state.c; else state_prog=$here/state.c; fi
    {
        for l in a b c; do
            extra=
            [ $l != a ] || extra=$state_lib
            "$@" -fPIC -shared -DLIB=$l -isystem "$inc" -I"$src/include" "$here/lib.c" ${extra:+"$extra"} \
                -L"$libdir" -ltesk_utils -Wl,--as-needed -o "$dir/libstate_$l.so" || return 1
        done
        "$@" -isystem "$inc" -I"$src/include" "$here/main.c" ${state_prog:+"$state_prog"} -L"$dir" -L"$libdir" \
            -Wl,--as-needed -lstate_a -lstate_b -ltesk_utils -pthread -ldl \
            -Wl,-rpath,"$dir" -Wl,-rpath,"$libdir" -o "$dir/state_test"
    } >"$dir/build.log" 2>&1 || { sed 's/^/  /' "$dir/build.log"; return 1; }
}
runs() { # DIR RUN...
    dir=$1
    shift
    "$@" "$dir/state_test" >"$dir/run.log" 2>&1 || { sed 's/^/  /' "$dir/run.log"; return 1; }
}
exported() { # OBJECT: its defined global Android names, and the state's own
    "$readelf" -W --dyn-syms "$1" | awk '$7 != "UND" && $5 != "LOCAL" && $8 ~ /^_*android_|^libtesk_/ {
        sub(/@.*/, "", $8); print $8 }' | sort -u | tr '\n' ' ' | sed 's/ $//'
}
# The state's object exports the ten, the others nothing. A program exports
# only what its shared objects use (all of it with -rdynamic), but always
# the state's own three names.
exports() { # DIR WHERE
    d=$1 where=$2
    if [ "$where" = lib ]; then
        holder=$d/libstate_a.so
        set -- "$d/libstate_b.so" "$d/libstate_c.so"
    else
        holder=$d/state_test
        set -- "$d/libstate_b.so" "$d/libstate_c.so" "$d/libstate_a.so"
    fi
    got=$(exported "$holder")
    case $where:$got in
    *:"$ten __android_log_write_logger_data $own" | *:"$ten __android_log_write_log_message $own") ;;
    program:*"$own") ;;
    *) echo "  $holder exports: $got"; return 1 ;;
    esac
    for o; do
        got=$(exported "$o")
        [ -z "$got" ] || { echo "  $o exports: $got"; return 1; }
    done
}
variant() { # NAME WHERE COMPILER FLAGS...
    vname=$1 where=$2
    shift 2
    dir=$work/$(echo "$vname" | tr -c 'A-Za-z0-9+=\n-' _)
    check "$vname: builds" builds "$dir" "$where" "$@"
    [ -f "$dir/state_test" ] || return 0
    # shellcheck disable=SC2086
    check "$vname: the table of cases passes" runs "$dir" $run
    check "$vname: the state's object alone exports its calls" exports "$dir" "$where"
}
run="$*"

for compiler in gcc clang; do
    for lang in c c++; do
        case $compiler-$lang in
        gcc-c) cc="$gcc -x c" ;;
        gcc-c++) cc="$gxx -x c++" ;;
        clang-c) cc="$clang $target -x c" ;;
        clang-c++) cc="$clangxx $target -x c++" ;;
        esac
        for opt in O0 O2; do
            # shellcheck disable=SC2086
            variant "$compiler-$lang-$opt" lib $cc -Wall -Wextra -Werror -$opt
        done
    done
done
# shellcheck disable=SC2086
{
    variant "state in the program" program $gcc -Wall -Wextra -Werror -O2
    variant "state in the program, -rdynamic" program $gcc -Wall -Wextra -Werror -O2 -rdynamic
    variant "non-PIE, state in a library" lib $gcc -Wall -Wextra -Werror -O2 -fno-pie -no-pie
    variant "non-PIE, state in the program" program $gcc -Wall -Wextra -Werror -O2 -fno-pie -no-pie
    variant "-fvisibility=hidden, state in a library" lib $gcc -Wall -Wextra -Werror -O2 -fvisibility=hidden
    variant "-fvisibility=hidden, state in the program" program $gxx -x c++ -Wall -Wextra -Werror -O0 -fvisibility=hidden
}
# lld and mold link every architecture, but a cross GCC looks for them
# under its triple's name: it finds them here, through -B.
mkdir -p "$work/ld"
for tool in ld.lld:ld.lld ld.mold:mold; do
    found=$(command -v "${tool#*:}") && ln -sf "$found" "$work/ld/${tool%%:*}"
done
for linker in bfd gold lld mold; do
    bdir=
    case $linker in lld | mold) bdir=-B$work/ld/ ;; esac
    # Installed, and able to link this architecture's programs (lld 14
    # cannot link riscv64's, which need linker relaxation).
    echo 'int main(void) { return 0; }' >"$work/ld/probe.c"
    # shellcheck disable=SC2086
    if ! $gcc -fuse-ld=$linker ${bdir:+"$bdir"} "$work/ld/probe.c" -o "$work/ld/probe" >"$work/ld/$linker.log" 2>&1; then
        skip "the $linker linker" "$gcc -fuse-ld=$linker links no program here: $(grep -m 1 -E 'error|cannot' "$work/ld/$linker.log")"
        continue
    fi
    for where in lib program; do
        # shellcheck disable=SC2086
        variant "$linker, state in the $where" $where $gcc -fuse-ld=$linker ${bdir:+"$bdir"} -Wall -Wextra -Werror -O2
    done
done
# Objects of the 1.1.0 header (kept as a fixture: it reads its state
# field by field, through a name of its own) beside today's, in one
# process: neither misreads the other's state. Each mix is "liba libb
# program", each object old or new, + for the state file in it; then what
# the program prints. An object of 1.1.0 sees no state of today's, nor
# today's one of 1.1.0: each prints unfiltered on stdout, and the
# program's calls that set the state reach the first object that defines
# them. The 1.1.0 header knows Debian 12's API alone.
fixture=$src/tests/fixtures/1.1.0
mix() { # DIR A B PROGRAM: each old|new, with + for the state file
    dir=$1
    rm -rf "$dir"
    mkdir -p "$dir"
    shift
    {
        for l in a b; do
            obj=$1
            shift
            hdr=$src/include
            case $obj in old*) hdr=$fixture ;; esac
            extra=
            case $obj in *+) extra=$here/state.c ;; esac
            $gcc -Wall -Wextra -Werror -O2 -fPIC -shared -DLIB=$l -isystem "$inc" -I"$hdr" "$here/lib.c" \
                ${extra:+"$extra"} -L"$libdir" -ltesk_utils -Wl,-rpath,"$libdir" -o "$dir/libstate_$l.so" || return 1
        done
        extra=
        case $1 in *+) extra=$here/state.c ;; esac
        $gcc -Wall -Wextra -Werror -O2 -isystem "$inc" -I"$src/include" "$here/mix.c" ${extra:+"$extra"} -L"$dir" \
            -L"$libdir" -lstate_a -lstate_b -ltesk_utils -Wl,-rpath,"$dir" -Wl,-rpath,"$libdir" -o "$dir/mix"
    } >"$dir/build.log" 2>&1 || { sed 's/^/  /' "$dir/build.log"; return 1; }
}
mix_prints() { # DIR EXPECTED RUN...
    dir=$1 want=$2
    shift 2
    "$@" "$dir/mix" >"$dir/run.log" 2>&1 || { sed 's/^/  /' "$dir/run.log"; return 1; }
    got=$(cat "$dir/run.log")
    [ "$got" = "$want" ] || { printf '  printed:\n%s\n  expected:\n%s\n' "$got" "$want"; return 1; }
}
if ! grep -q 'define LOG_ID_DEFAULT' "$inc/android/log.h" 2>/dev/null; then
    skip "the 1.1.0 header beside today's" "the 1.1.0 header needs Debian 12's Android headers"
else
    nl='
'
    # today's state in liba, libb of 1.1.0: b sees none.
    check "a 1.1.0 reader beside today's state file: it sees no state" mix "$work/mix-old-reader" new+ old new
    # shellcheck disable=SC2086
    [ ! -f "$work/mix-old-reader/mix" ] || check "a 1.1.0 reader beside today's state file: what each printed" \
        mix_prints "$work/mix-old-reader" "L a error${nl}b info${nl}b error${nl}L main error" $run
    # the 1.1.0 state in liba: today's readers see none; a, of 1.1.0, its own.
    check "today's readers beside a 1.1.0 state file: they see no state" mix "$work/mix-old-state" old+ new new
    # shellcheck disable=SC2086
    [ ! -f "$work/mix-old-state/mix" ] || check "today's readers beside a 1.1.0 state file: what each printed" \
        mix_prints "$work/mix-old-state" "L a error${nl}b info${nl}b error${nl}main info${nl}main error" $run
    # one state file of each: the program's (today's) is set; liba and libb,
    # of 1.1.0, read liba's, which nothing set.
    check "one state file of each: each version reads its own" mix "$work/mix-both" old+ old new+
    # shellcheck disable=SC2086
    [ ! -f "$work/mix-both/mix" ] || check "one state file of each: what each printed" \
        mix_prints "$work/mix-both" "a info${nl}a error${nl}b info${nl}b error${nl}L main error" $run
fi
finish android_state
