#!/bin/sh
# Builds the library under the toolchains and flags its users bring, one
# row each, and holds every row to the same facts: the shared object's ELF
# facts, the test program passing against it (%n included), and the same
# bytes from two build folders. A row with a stack protector also shows
# whether the builder's protector was kept (only where its guard needs libc
# alone: amd64 here); the prefix-map row shows that the debug information
# names the sources where the builder mapped them; the mold row plants an
# IFUNC import (strchr) that the imports check must see.
# These are the facts of builds for a distribution, at its baseline. A
# builder's own -march past the baseline, an explicit -l in LDFLAGS or a
# sanitizer change them on purpose, and stay the builder's choice.
# usage: toolchains.sh SOURCE_DIR WORK_DIR DEB_ARCH GLIBC_FLOOR TESTS_PROGRAM [TOOLCHAIN TRIPLE] [RUN...]
#   (OBJDUMP in the environment disassembles the architecture's code)
# A row whose tool is missing fails, naming the tool; a row that has no such
# toolchain for the architecture (gold, or lld before 15, on riscv64) is a
# skip: toolchains then exits 77.
set -eu
src=$1 work=$2 debarch=$3 floor=$4 tests=$5 toolchain=${6:-} triple=${7:-}
shift 5; [ $# -gt 0 ] && shift; [ $# -gt 0 ] && shift
rm -rf "$work" && mkdir -p "$work"

# Flags each distribution adds for this architecture alone.
case $debarch in
amd64) arch_flags="-fcf-protection" ;;
arm64) arch_flags="-mbranch-protection=standard" ;;
*) arch_flags= ;;
esac
gcc=${triple:+$triple-}gcc gxx=${triple:+$triple-}g++
protector=-fstack-protector-strong
# glibc reads the guard from the thread block on amd64 (libc alone serves
# it), and from ld.so on the others here.
case $debarch in amd64) keeps_protector=ON ;; *) keeps_protector=OFF ;; esac

# name | C and C++ compilers | CFLAGS and CXXFLAGS | LDFLAGS. "debian" takes
# dpkg-buildflags' own, with every hardening feature on. @SRC@ stands for
# the source tree, @DIR@ for the build folder.
rows="debian|$gcc $gxx|dpkg-buildflags|-Wl,-z,pack-relative-relocs -Wl,--no-as-needed
ubuntu|$gcc $gxx|-g -O2 -flto=auto -ffat-lto-objects $protector -fstack-clash-protection -Wformat -Werror=format-security $arch_flags -Wdate-time -D_FORTIFY_SOURCE=3|-Wl,-Bsymbolic-functions -flto=auto -ffat-lto-objects -Wl,-z,relro -Wl,-z,now
fedora|$gcc $gxx|-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS $protector -fasynchronous-unwind-tables -fstack-clash-protection $arch_flags|-Wl,-z,relro -Wl,--as-needed -Wl,-z,pack-relative-relocs -Wl,-z,now -Wl,--build-id=sha1
clang-lld|clang clang++|-O2 -g|-fuse-ld=lld -Wl,--pack-dyn-relocs=relr
shared-libgcc|$gcc $gxx|-O2 -g|-Wl,--no-as-needed -shared-libgcc
gold|$gcc $gxx|-O2 -g $protector|-fuse-ld=gold -Wl,--export-dynamic
mold|$gcc $gxx|-O2 -g $protector|-B/usr/libexec/mold -Wl,--export-dynamic
prefix-map|$gcc $gxx|-O2 -g -fdebug-prefix-map=@SRC@=/usr/src/debug/libtesk-utils -fdebug-prefix-map=@DIR@=/usr/src/debug/libtesk-utils/build|"

# A row's flags for one build folder, each path quoted, as CMake passes the
# flags to the shell.
flags_for() { # FOLDER FLAGS
    echo "$2" | sed "s|\([^ ]*\)@SRC@\([^ ]*\)|\"\1$src\2\"|g; s|\([^ ]*\)@DIR@\([^ ]*\)|\"\1$1\2\"|g"
}
build() { # FOLDER CC CXX FLAGS LDFLAGS
    dir=$1 cc=$2 cxx=$3 f=$(flags_for "$1" "$4") l=$(flags_for "$1" "$5")
    set --
    [ -z "$toolchain" ] || set -- "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DLIBTESK_TRIPLE=$triple" \
        "-DCMAKE_C_COMPILER=$cc" "-DCMAKE_CXX_COMPILER=$cxx"
    CC=$cc CXX=$cxx CFLAGS=$f CXXFLAGS=$f LDFLAGS=$l cmake_nested -S "$src" -B "$dir" "$@" \
        -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF -DLIBTESK_INSTALL=OFF >"$dir.log" 2>&1 &&
        cmake --build "$dir" >>"$dir.log" 2>&1 || { cat "$dir.log"; return 1; }
}

. "$src/tests/harness.sh"
# The suite's program against a library, preloaded from a folder without
# spaces (LD_PRELOAD splits at them); an emulator is told to preload it into
# the program, not into itself.
passes_suite() { # LIBRARY LOG RUN...
    tmp=$(mktemp -d) && cp "$1" "$tmp/"
    preload=LD_PRELOAD=$tmp/libtesk_utils.so log=$2
    shift 2
    [ $# -eq 0 ] || preload=QEMU_SET_ENV=$preload
    rc=0
    env "$preload" "$@" "$tests" >"$log" 2>&1 </dev/null || rc=$?
    rm -rf "$tmp"
    [ "$rc" -eq 0 ] && tail -n 1 "$log" && return 0
    cat "$log"; return 1
}
# The builder's protector is in the library exactly where it was kept.
protector_as_decided() { # BUILD_FOLDER
    kept=$(sed -n 's/^LIBTESK_STACK_PROTECTOR:INTERNAL=//p' "$1/CMakeCache.txt")
    calls=$(sh "$src/tests/dynsyms.sh" "$1/src/libtesk_utils.so" | grep -c " UND .* __stack_chk_fail@") || true
    echo "  $debarch: the builder's stack protector kept: $kept (__stack_chk_fail imported: $calls)"
    [ "$kept" = "$keeps_protector" ] || { echo "  expected $keeps_protector"; return 1; }
    [ "$kept:$calls" = ON:1 ] || [ "$kept:$calls" = OFF:0 ]
}
# The debug information names the sources as the prefix-map row maps them.
names_mapped() { # LIBRARY
    info=$(readelf --debug-dump=info "$1" | grep -E "DW_AT_(name|comp_dir) .*(libtesk_log\.cpp|/src)$")
    echo "$info" | sed 's/^ */  /'
    echo "$info" | grep -q ": /usr/src/debug/libtesk-utils/src/libtesk_log.cpp$" &&
        echo "$info" | grep -q "DW_AT_comp_dir .*: /usr/src/debug/libtesk-utils/build/src$"
}
# A copy of the library linked by mold with one more import, which libc
# defines as an IFUNC (mold gives it a type readelf prints in two words):
# the imports check must name it.
plant_is_caught() { # BUILD_FOLDER CC
    printf '#include <string.h>\nchar *libtesk_planted(const char *s) { return strchr(s, 1); }\n' >"$1/planted.c"
    "$2" -O2 -fPIC -shared -nostartfiles -B/usr/libexec/mold -Wl,-soname,libtesk_utils.so \
        "-Wl,--version-script=$src/src/libtesk_utils.map" "$1/planted.c" \
        "$1"/src/CMakeFiles/libtesk_utils.dir/*.o -o "$1/planted.so" || return 1
    echo "  planted: $(sh "$src/tests/dynsyms.sh" "$1/planted.so" | grep ' strchr@')"
    out=$(sh "$src/tests/elf_facts.sh" "$1/planted.so") || true
    echo "$out" | grep -q "^  calls strchr$" || { echo "$out"; return 1; }
}

while IFS='|' read -r row compilers flags ldflags; do
    cc=${compilers% *} cxx=${compilers#* }
    missing=
    for tool in $cc $cxx; do command -v "$tool" >/dev/null || missing="$missing $tool"; done
    case $ldflags in
    *-fuse-ld=lld*)
        command -v ld.lld >/dev/null || missing="$missing ld.lld"
        # lld before 15 cannot link RISC-V programs at all (no relaxation):
        # there is no such toolchain to hold a promise under.
        case ${triple:-}:$(ld.lld --version 2>/dev/null) in riscv64*:*" LLD 1"[0-4].*)
            skip "$row" "lld before 15 cannot link riscv64 programs"; continue ;;
        esac ;;
    *-fuse-ld=gold*)
        case ${triple:-} in riscv64*) skip "$row" "GNU binutils has no gold for riscv64"; continue ;; esac
        command -v "${triple:+$triple-}ld.gold" >/dev/null || missing="$missing ${triple:+$triple-}ld.gold" ;;
    # A cross GCC looks for ld.mold under its own triple's name alone;
    # mold's own folder holds an ld that every GCC takes through -B.
    *-B/usr/libexec/mold*)
        [ -x /usr/libexec/mold/ld ] || missing="$missing /usr/libexec/mold/ld" ;;
    esac
    if [ "$flags" = dpkg-buildflags ]; then
        if command -v dpkg-buildflags >/dev/null; then
            # dpkg-buildflags maps the folder it runs in, which for a package
            # is the folder it builds in: here, each build folder.
            mkdir -p "$work/.dir"
            eval "$(cd "$work/.dir" && DEB_HOST_ARCH=$debarch DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
            # CMake reads no CPPFLAGS: Debian's helpers fold them in, as here.
            flags=$(echo "$CPPFLAGS $CXXFLAGS" | sed "s|$work/.dir|@DIR@|g") ldflags="$LDFLAGS $ldflags"
        else
            missing="$missing dpkg-buildflags"
        fi
    fi
    [ -z "$missing" ] || { check "$row: not found:$missing" false; continue; }
    echo "== $row: CC=$cc CFLAGS=$flags LDFLAGS=$ldflags"
    one=$work/$row/one two="$work/$row/two dir"
    mkdir -p "$work/$row"
    if ! build "$one" "$cc" "$cxx" "$flags" "$ldflags" </dev/null ||
        ! build "$two" "$cc" "$cxx" "$flags" "$ldflags" </dev/null; then
        check "$row: builds in two folders" false; continue
    fi
    lib=$one/src/libtesk_utils.so
    check "$row: ELF facts" sh "$src/tests/elf_facts.sh" "$lib" "$floor"
    check "$row: the same bytes from two build folders" cmp "$lib" "$two/src/libtesk_utils.so"
    check "$row: the suite's program passes against it" passes_suite "$lib" "$work/$row/tests.log" "$@"
    case $flags in *-fstack-protector*)
        check "$row: the builder's stack protector is kept where libc alone serves it" protector_as_decided "$one" ;;
    esac
    case $row in
    prefix-map) check "$row: the debug information names the sources as mapped" names_mapped "$lib" ;;
    mold) check "$row: a planted IFUNC import fails the imports check" plant_is_caught "$one" "$cc" ;;
    esac
done <<EOF
$rows
EOF
finish toolchains
