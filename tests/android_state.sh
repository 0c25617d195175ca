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
android_isystem=$(android_flags -isystem "$inc")
here=$src/tests/android_state
target=
[ -z "$triple" ] || target=--target=$triple
ten="__android_log_call_aborter __android_log_default_aborter __android_log_get_minimum_priority"
ten="$ten __android_log_logd_logger __android_log_set_aborter __android_log_set_default_tag"
ten="$ten __android_log_set_logger __android_log_set_minimum_priority __android_log_stderr_logger"
ten="$ten __android_log_write_logger_data"

# builds DIR WHERE COMPILER FLAGS...: WHERE is lib or program
builds() {
    dir=$1 where=$2
    shift 2
    eval "set -- \"\$@\" $android_isystem"
    rm -rf "$dir"
    mkdir -p "$dir"
    state_lib='' state_prog=''
    if [ "$where" = lib ]; then state_lib=$here/state.c; else state_prog=$here/state.c; fi
    {
        for l in a b c; do
            extra=
            [ $l != a ] || extra=$state_lib
            "$@" -fPIC -shared -DLIB=$l -I"$src/include" "$here/lib.c" ${extra:+"$extra"} \
                -L"$libdir" -ltesk_utils -Wl,--as-needed -o "$dir/libstate_$l.so" || return 1
        done
        "$@" -I"$src/include" "$here/main.c" ${state_prog:+"$state_prog"} -L"$dir" -L"$libdir" \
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
# the state's own name.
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
    *:"$ten libtesk_android_log_process_state" | program:*libtesk_android_log_process_state) ;;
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
finish android_state
