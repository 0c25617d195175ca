# shellcheck shell=sh
# Sourced by the legs of android_sources (one script per Debian release):
# the source of that release's Android tools, fetched through tools/fetch.sh
# into the cache folder and unpacked afresh without its liblog folder; this
# library staged as a porter installs it; debian/rules' environment; and
# the checks every leg shares.
# The leg sets: here (its folder), bindir (the library's build), work (the
# check's folder in the build tree), arch (amd64 or arm64).
. "$here/../../harness.sh"
top=$(cd "$here/../../.." && pwd)
. "$top/tools/cache.sh"
cache=$libtesk_cache
mkdir -p "$work" && work=$(cd -P "$work" && pwd)
# Android's make files split paths at spaces: the sources are built in a
# folder of their own without any, kept only when the check fails (a leg
# that goes on inside a root is handed its own).
if [ -z "${build:-}" ]; then
    mkdir -p "$cache"
    build=$(mktemp -d "${TMPDIR:-/tmp}/libtesk-android.XXXXXX") && build=$(cd -P "$build" && pwd)
    trap 'rc=$?; if [ "$rc" -eq 0 ]; then rm -rf "$build"; else echo "  the build is kept in $build"; fi' EXIT
fi
src=$build/src
jobs=$(nproc)

# SUITE SOURCE [DIR]: the source package unpacked into DIR, by default
# $src; Android's log library itself is neither built nor read (its
# headers are android-liblog-dev's), so its folder goes unread.
unpack() {
    _into=${3:-$src}
    dsc=$(sh "$top/tools/fetch.sh" "$cache" "$1" source "$2") ||
        { echo "FAIL no source $2 in $1"; exit 1; }
    rm -rf "$_into"
    # apt checked the files against the archive's signed index.
    dpkg-source --no-check --no-copy -x "$dsc" "$_into" >/dev/null
    rm -rf "$_into/system/core/liblog" "$_into/system/logging/liblog"
}

# The library as a porter has it: installed from $bindir (already, without
# it), and its one setting for code written for Android from pkg-config.
stage() {
    if [ -n "$bindir" ]; then
        rm -rf "$build/stage"
        DESTDIR=$build/stage cmake --install "$bindir" --prefix /usr >/dev/null
    fi
    PKG_CONFIG_PATH=$(dirname "$(find "$build/stage" -name libtesk_utils.pc)")
    export PKG_CONFIG_PATH
    cflags=$(pkg-config --cflags libtesk_android_log) libs=$(pkg-config --libs libtesk_android_log)
    libdir=$(pkg-config --variable=libdir libtesk_utils)
}

# The porter's one added file: the process's logging state, in libbase.
state_file() { # PATH
    cat >"$1" <<'EOT'
// The process's logging state, for libbase and every library on top of it.
#define LIBTESK_ANDROID_LOG_IMPLEMENTATION
#include <libtesk_android_log.h>
EOT
}

# FILE...: this library in place of -llog, in the make files' link lines.
relink() {
    sed -i "s|^\( *\)-llog \\\\\$|\1$libs \\\\|" "$@"
    ! grep -q -- -llog "$@" || { echo "FAIL the .mk files are not as this check knows them"; exit 1; }
}

# SUITE [ARCH QEMU CPU PACKAGE...]: the programs are built for ARCH, a
# Debian architecture other than the host's, against a root of that
# release's packages for it (tools/roots.sh, kept in the cache under a name
# of what it holds) as sysroot, by debian/rules' own compiler, clang, and
# run by qemu-QEMU -cpu CPU through the root's loader, its libraries on the
# library path: qemu's -L would also turn "/" into the root, where a
# program's files would then go. Without ARCH, for the host. $root_opts,
# if set, are more of mmdebstrap's options for the root. Sets emu (the
# runner, empty for the host), root and rootlibs.
target() {
    suite=$1 emu='' root='' cc='' rootlibs=''
    [ $# -gt 1 ] || return 0
    arch=$2 qemu=$3 cpu=$4
    shift 4
    LIBTESK_ROOTS=${LIBTESK_ROOTS:-$cache/roots}
    . "$top/tools/roots.sh"
    key=$(echo "${root_opts:+$root_opts }$*" | cksum | cut -d' ' -f1)
    # shellcheck disable=SC2086
    root "android-$suite-$arch-$key" "$suite" --variant=extract --architectures="$arch" ${root_opts:-} \
        --include="$(echo "$*" | tr ' ' ,)" >"$work/root.log" 2>&1 ||
        { cat "$work/root.log"; echo "FAIL no root of $suite for $arch"; exit 1; }
    cross
}
# The cross build's settings for $root, $arch, $qemu and $cpu: a leg that
# goes on inside another root, where the one of ARCH is mounted, sets them
# there again.
cross() {
    eval "$(dpkg-architecture -a"$arch" -s 2>/dev/null)"
    triple=$DEB_HOST_MULTIARCH
    cc="clang --target=$triple --sysroot=$root"
    # The make files name the host's folders of Android's and p7zip's (on
    # Debian 13, 7zip's) libraries: the root's are appended, as a porter's
    # cross flags would.
    rootlibs="$root/usr/lib/$triple/android:$root/usr/lib/p7zip:$root/usr/lib/7zip:$root/lib/$triple:$root/usr/lib/$triple"
    DEB_LDFLAGS_APPEND="-L$root/usr/lib/$triple/android -L$root/usr/lib/p7zip -L$root/usr/lib/7zip"
    export DEB_LDFLAGS_APPEND
    emu="qemu-$qemu -cpu $cpu $(ls "$root"/lib/ld-linux-*.so.* "$root"/usr/lib/ld-linux-*.so.* 2>/dev/null | head -n 1)"
}

# CMD... in debian/rules' environment (its compilers, and dpkg-buildflags
# under its options), with the setting appended (and $extra_cppflags, the
# folders of headers a -dev package would have installed), as dh_auto_build
# runs it, in $src;
# without rules' make flags, which would hand CMD's make the rule below.
rules() {
    _cmd=$*
    if [ -n "$cc" ]; then set -- CC="$cc" CXX="${cc%% *}++ ${cc#* }"; else set --; fi
    (cd "$src" && DEB_CPPFLAGS_APPEND="$cflags${extra_cppflags:+ $extra_cppflags}" MAKEFLAGS='' make -s -f debian/rules "$@" --eval \
        'libtesk-run: ; @eval "$$(dpkg-buildflags --export=sh)" && env -u MAKEFLAGS -u MFLAGS $(LIBTESK_RUN)' \
        libtesk-run LIBTESK_RUN="$_cmd")
}
# NAME MK: one debian/*.mk built, its output in $work/NAME.log.
mk() {
    rules "make -j$jobs -f $2" >"$work/$1.log" 2>&1 ||
        { tail -n 40 "$work/$1.log"; echo "FAIL $1 does not build"; exit 1; }
}

# Android names (C names that begin with android_ or __android_) that FILE
# needs, or defines, one a line.
android_names() { # FILE --undefined-only|--defined-only
    nm -D "$2" "$1" | awk '$NF ~ /^(__)?android_/ { print $NF }' | LC_ALL=C sort -u
}
# FILE needs no liblog, and, as the loader finds its libraries (ld.so
# --list, under qemu for another architecture), loads this library, staged,
# and no liblog: Android's liblog lies in the folder of the libraries'
# RUNPATH, where Debian has it.
no_liblog() {
    ! readelf -d "$1" | grep -q 'NEEDED.*liblog' || { readelf -d "$1" | grep NEEDED; return 1; }
    _ld=${emu:-$(readelf -l "$prog" | sed -n 's/.*interpreter: \(.*\)]$/\1/p')}
    # shellcheck disable=SC2086
    _loaded=$(LD_LIBRARY_PATH=$libpath $_ld --list "$1")
    case $_loaded in *liblog*) printf '%s\n' "$_loaded"; return 1 ;; esac
    case $_loaded in *libtesk_utils.so*"$build/stage/"*) ;; *) printf '%s\n' "$_loaded"; return 1 ;; esac
}
same() { # GOT WANTED
    [ "$1" = "$2" ] || { printf '  got:\n%s\n  wanted:\n%s\n' "$1" "$2"; return 1; }
}

# NAME DIR FLAGS LIBS FILE...: an Android GoogleTest suite of DIR's FILEs
# built into $build/NAME by suite.mk in debian/rules' environment; each
# file that does not compile is a failed case, unless the leg named it in
# $unbuilt (with its reason, printed) as outside logging.
suite() {
    sname=$1 dir=$2 flags=$3 suite_libs=$4
    shift 4
    rules "make -j$jobs -f '$here/suite.mk' OUT='$build/$sname' DIR='$dir' FILES='$*' FLAGS='$flags' \
        LIBS='$suite_libs'" >"$work/$sname.log" 2>&1 ||
        { tail -n 40 "$work/$sname.log"; echo "FAIL $sname does not link"; exit 1; }
    for f; do
        o=$build/$sname.o/${f%.cpp}.o
        case " $unbuilt " in
        *" $f "*) check "$sname: $f builds only with what Debian's source lacks" test ! -e "$o" ;;
        *) [ -e "$o" ] || cat "$o.log"
           check "$sname: $f builds" test -e "$o" ;;
        esac
    done
}

# Whether KEY, the condition of a listed failure, holds on this machine:
# always; root (the tests that drop root need Android's "shell" user);
# loader (the programs run through the loader, under qemu).
holds() {
    case $1 in
    always) return 0 ;;
    root) [ "$(id -u)" -eq 0 ] && ! getent passwd shell >/dev/null ;;
    loader) [ -n "$emu" ] ;;
    *) echo "unknown key $1"; return 1 ;;
    esac
}

# The two shared objects of libutils' Singleton test, built with the
# leg's $uflags in $build, the second linking the first beside it.
singletons() {
    for n in 1 2; do
        # The second links the first, found beside it.
        [ "$n" = 1 ] && with=-Wl,-soname,libutils_test_singleton1.so ||
            with="-L'$build' -l:libutils_test_singleton1.so -Wl,-rpath,'\$\$ORIGIN'"
        rules "\$\$CXX $uflags \$\$CPPFLAGS \$\$CXXFLAGS -shared $utils/Singleton_test$n.cpp \
            -o '$build/libutils_test_singleton$n.so' \$\$LDFLAGS $with" >"$work/singleton$n.log" 2>&1 ||
            { cat "$work/singleton$n.log"; echo "FAIL libutils_test_singleton$n.so does not build"; exit 1; }
    done
}

# PROGRAM LIST: every test of PROGRAM run in a process of its own, in
# parallel, standard output into a file; each passes, but for those of
# LIST (lines "TEST KEY STATUS SITES REASON", SITES the sorted file:line
# of its failures, or -) whose KEY holds: each of those fails with that
# STATUS at exactly those SITES, and its REASON is printed.
run_suite() {
    prog=$1 list=$2 sname=${1##*/}
    res=$build/$sname.results
    rm -rf "$res" && mkdir -p "$res"
    # The list as GoogleTest writes it to a file: on standard output, a LOG
    # before InitLogging would come before it.
    # shellcheck disable=SC2086
    (cd "$build" && LD_LIBRARY_PATH=$libpath $emu "$prog" --gtest_list_tests --gtest_output="xml:$res/list.xml" >/dev/null)
    awk -F'"' '/<testsuite /{s=$2} /<testcase /{print s "." $2}' "$res/list.xml" >"$res/tests"
    # shellcheck disable=SC2016
    LD_LIBRARY_PATH=$libpath xargs -P "$jobs" -I{} sh -c 'f=$(printf %s "$2" | tr / _)
        cd "$3" && $4 "$1" --gtest_filter="$2" >"$3/$f.out" 2>&1; echo $? >"$3/$f.rc"' \
        sh "$prog" {} "$res" "$emu" <"$res/tests"
    total=$(wc -l <"$res/tests") listed=0 passed_here=0
    while read -r t; do
        f=$res/$(printf %s "$t" | tr / _)
        entry=$(awk -v t="$t" '$1 == t' "$list")
        # shellcheck disable=SC2086
        if [ -n "$entry" ] && holds $(echo "$entry" | awk '{print $2}'); then
            listed=$((listed + 1))
            set -- $entry
            sites=$(grep -o '[A-Za-z0-9_]*\.cpp:[0-9]*: Failure' "$f.out" | sed 's/: Failure//' | LC_ALL=C sort -u |
                paste -sd, -)
            check "$sname $t fails as listed (status $3, at ${4}): $(echo "$entry" | cut -d' ' -f5-)" \
                same "$(cat "$f.rc") ${sites:--}" "$3 $4"
        else
            # A test that failed beside the others runs once more alone: a
            # timing test (ChronoUtilsTest's 5% of a sleep) measures the
            # machine's load, under qemu above all, not the logging.
            # shellcheck disable=SC2086
            if [ "$(cat "$f.rc")" -ne 0 ] &&
                (cd "$res" && LD_LIBRARY_PATH=$libpath $emu "$prog" --gtest_filter="$t" >"$f.alone" 2>&1); then
                echo "  $sname $t failed beside the others, passed alone"
                echo 0 >"$f.rc"
            fi
            [ "$(cat "$f.rc")" -eq 0 ] && passed_here=$((passed_here + 1)) ||
                { cat "$f.out"; echo "FAIL $sname $t"; failed=$((failed + 1)); }
        fi
    done <"$res/tests"
    check "$sname: $passed_here of $total tests pass, $listed fail as listed" \
        test $((passed_here + listed)) -eq "$total"
}
