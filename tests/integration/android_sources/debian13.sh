#!/bin/sh
# Debian 13's Android tools (android-platform-tools 34.0.5) built as a
# porter on Debian 13 does, inside a root of Debian 13 (tools/roots.sh,
# kept in the cache folder) whose packages are what its make files link
# (its C++ library, boringssl, protobuf...) and its android-liblog-dev's
# headers: libbase, libcutils, libziparchive, libbacktrace, libutils,
# libcrypto_utils, adb, fastboot, libsparse with img2simg and simg2img,
# each by its debian/*.mk in debian/rules' environment, with this library
# (built here, staged) as their only log library through its pkg-config
# setting, and the state file as the one added file; then program.cpp,
# the tools on real input, and libbase's and libutils' own suites.
# With ARCH, cross-built inside that root by its clang for Debian's ARCH
# against a root of Debian 13's packages for it, mounted there, and run
# under qemu-QEMU (the first root's) through that root's loader.
# usage: debian13.sh BUILD_DIR WORK_DIR [ARCH QEMU CPU]
set -eu
bindir=$1 work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
if [ "${LIBTESK_INSIDE:-}" != yes ]; then
    . "$here/common.sh"
    unpack trixie android-platform-tools
    stage
    # What Debian 13's make files link, and the Android headers, for a
    # cross build; its libc lies in /usr/lib alone, where the /lib of its
    # linker scripts leads only with /usr merged.
    root_opts=--hook-dir=/usr/share/mmdebstrap/hooks/merged-usr
    # shellcheck disable=SC2046
    target trixie "$@" $([ $# -eq 0 ] || echo libc6-dev libstdc++-14-dev libgcc-14-dev android-liblog-dev android-libboringssl-dev \
        libusb-1.0-0-dev libsquashfuse-dev 7zip zlib1g-dev libgtest-dev libgmock-dev libprotobuf-dev libbrotli-dev \
        liblz4-dev libzstd-dev libcap-dev)
    cross_root=${root:-/nonexistent}
    LIBTESK_ROOTS=${LIBTESK_ROOTS:-$cache/roots}
    . "$top/tools/roots.sh"
    # One root for both legs: qemu-user runs the cross build's programs.
    pkgs="make dpkg-dev clang lld binutils pkgconf android-liblog-dev android-libboringssl-dev libgtest-dev libgmock-dev
        libusb-1.0-0-dev zlib1g-dev libsquashfuse-dev 7zip libprotobuf-dev protobuf-compiler libbrotli-dev
        liblz4-dev libzstd-dev libcap-dev qemu-user"
    key=$(echo $pkgs | cksum | cut -d' ' -f1)
    # shellcheck disable=SC2086
    root "android-trixie-amd64-$key" trixie --variant=apt --include="$(echo $pkgs | tr ' ' ,)" \
        --customize-hook='mkdir -p "$1/libtesk/top" "$1/libtesk/build" "$1/libtesk/work" "$1/libtesk/root"' >"$work/root.log" 2>&1 ||
        { cat "$work/root.log"; echo "FAIL no root of Debian 13"; exit 1; }
    # The tree, the build, the work folder and the cross build's root at
    # fixed paths inside, in a mount namespace of its own; the root itself
    # is left as it was.
    # shellcheck disable=SC2016
    unshare -m --propagation private sh -c '
        mount --bind "$2" "$1/libtesk/top" && mount --bind "$3" "$1/libtesk/build" &&
        mount --bind "$4" "$1/libtesk/work" && mount -t proc proc "$1/proc" && mount --rbind /dev "$1/dev" &&
        { [ ! -d "$5" ] || mount --bind "$5" "$1/libtesk/root"; } &&
        r=$1 && shift 5 && exec chroot "$r" env LIBTESK_INSIDE=yes build=/libtesk/build PATH=/usr/bin:/bin HOME=/root \
            sh /libtesk/top/tests/integration/android_sources/debian13.sh "" /libtesk/work "$@"' \
        sh "$root" "$top" "$build" "$work" "$cross_root" "$@"
    exit
fi
. "$here/common.sh"
stage
emu='' root='' cc='' rootlibs=''
[ $# -eq 0 ] || { root=/libtesk/root arch=$1 qemu=$2 cpu=$3 && cross; }
cd "$src"
sys=debian/system
state_file system/libbase/libtesk_android_log.cpp
sed -i 's|^  errors_unix.cpp$|&  \\\n  libtesk_android_log.cpp|' "$sys/libbase.mk"
grep -q libtesk_android_log.cpp "$sys/libbase.mk" || { echo "FAIL libbase.mk is not as this check knows it"; exit 1; }
relink "$sys"/*.mk
out=$src/debian/out/system
# debian/rules' own configure step: the folders, and adb's protobuf code.
make -s -f debian/rules override_dh_auto_configure-arch >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; echo "FAIL debian/rules' configure step"; exit 1; }
# In debian/rules' order: each after what it links.
for c in libbase libcutils libziparchive; do mk "$c" "$sys/$c.mk"; done
mk libcpu_features debian/external/libcpu_features.mk
for c in libbacktrace libutils libsparse simg2img img2simg libcrypto_utils libadb adb; do mk "$c" "$sys/$c.mk"; done
mk libext4_utils "$sys/extras/libext4_utils.mk"
mk fastboot "$sys/fastboot.mk"

# ziptool, which Debian does not package, by Android.bp's one file, and
# -lz, which libziparchive needs and Android.bp leaves to it; and the
# porter's program: both on libziparchive and libbase.
cxx() { # OUT SOURCE FLAGS...
    o=$1 s=$2
    shift 2
    rules "\$\$CXX -std=gnu++20 \$\$CPPFLAGS \$\$CXXFLAGS -Isystem/libbase/include -Isystem/core/libcutils/include \
        -Isystem/libziparchive/include $* '$s' -o '$o' \$\$LDFLAGS -L'$out' -lziparchive -lcutils -lbase $libs -lz" \
        >"$work/${o##*/}.log" 2>&1 || { cat "$work/${o##*/}.log"; echo "FAIL ${o##*/} does not build"; exit 1; }
}
cxx "$out/ziptool" system/libziparchive/ziptool.cpp
# libbase's posix_strerror_r.cpp builds above through the setting; a
# header forced in ahead of it reads <string.h> before the file's own
# "#undef _GNU_SOURCE", and glibc's strerror_r returns char * there.
check "a forced -include of the header breaks posix_strerror_r.cpp, which the setting builds" eval \
    '! rules "\$\$CXX -c \$\$CPPFLAGS \$\$CXXFLAGS -include libtesk_android_log.h -Isystem/libbase/include \
        system/libbase/posix_strerror_r.cpp -o /dev/null" >"$work/forced.log" 2>&1 &&
     grep -q "posix_strerror_r.cpp:[0-9]*:[0-9]*: error: .*char \*" "$work/forced.log"'

prog=$build/android_sources
cxx "$prog" "$here/program.cpp"

# The two suites, as Android.bp builds them on a host: libbase's against
# libbase.so, with its own main; libutils' with GoogleTest's, and the two
# libraries its Singleton test opens beside it.
base=system/libbase utils=system/core/libutils
# logging_splitters.h calls strchr and strlen without <string.h>, which
# libc++'s <string> brings in and libstdc++'s does not; so even on
# Android's own headers alone.
unbuilt=logging_splitters_test.cpp
# shellcheck disable=SC2046
suite libbase_test "$base" "-D_FILE_OFFSET_BITS=64 -Iexternal/fmtlib/include -I$base/include -I$base -Isystem/core/include" \
    "-L$out -lbase $libs -lgmock -lgtest -lpthread" \
    $(cd "$base" && for f in *_test.cpp; do [ "$f" = utf8_test.cpp ] || echo "$f"; done) test_main.cpp # utf8: Windows only
uflags="-Iexternal/fmtlib/include -I$base/include -Isystem/core/include -Isystem/core/libcutils/include"
singletons
unbuilt=
# Two files test what Debian's libutils.mk leaves out of libutils.so.
check "libutils_test: CallStack_test.cpp is left out: Debian's libutils has no CallStack.cpp" \
    eval '! grep -Eq "^ +CallStack.cpp" "$sys/libutils.mk"'
check "libutils_test: Errors_test.cpp is left out: Debian's libutils.mk leaves Errors.cpp (statusToString) out" \
    eval '! grep -Eq "^ +Errors.cpp" "$sys/libutils.mk"'
# shellcheck disable=SC2046
suite libutils_test "$utils" "$uflags" "-L$out -lutils -lcutils -lbase $libs -lgtest_main -lgtest -lpthread -ldl" \
    $(cd "$utils" && for f in *_test.cpp; do case $f in CallStack_test.cpp | Errors_test.cpp) ;; *) echo "$f" ;; esac; done)

# What the state file defines in libbase, against Debian 13's headers.
state=$(printf '__android_log_%s\n' call_aborter default_aborter get_minimum_priority logd_logger \
    set_aborter set_default_tag set_logger set_minimum_priority stderr_logger write_log_message)
failures=$here/debian13.failures
rootlibs=$src/debian/out/external${rootlibs:+:$rootlibs}
. "$here/verdict.sh"
# Debian 12's android-platform-frameworks-base (aapt, libandroidfw,
# split-select) is built on the host's Debian 12 leg only, for CI's time.
echo "left out: aapt and split-select (Debian 12's, on the host's Debian 12 leg)"
finish "android_sources_debian13${arch:+_$arch}"
