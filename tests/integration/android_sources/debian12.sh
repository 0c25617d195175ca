#!/bin/sh
# Debian 12's Android tools (android-platform-tools 29.0.6) built as a
# porter does: libbase, libcutils, libziparchive, libbacktrace, libutils,
# libcrypto_utils, adb, fastboot, libsparse with img2simg and simg2img,
# each by its debian/*.mk in debian/rules' environment, with this library
# as their only log library (its pkg-config setting, libtesk_android_log)
# and the state file as the one added file; then program.cpp on
# top, the tools on real input, and libbase's and libutils' own suites.
# usage: debian12.sh BUILD_DIR WORK_DIR [ARCH QEMU CPU]
#   ARCH, QEMU, CPU: cross-built for Debian's ARCH, BUILD_DIR's own, and
#   run under qemu-QEMU -cpu CPU (common.sh's target)
set -eu
bindir=$1 work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"

unpack bookworm android-platform-tools
# What Debian 12's make files link, for a cross build; tools/deps.sh's
# release group installs the host's.
# shellcheck disable=SC2046
target bookworm "$@" $([ $# -eq 0 ] || echo libc6-dev libstdc++-12-dev libgcc-12-dev \
    android-libboringssl-dev libusb-1.0-0-dev libsquashfuse-dev p7zip-full zlib1g-dev libgtest-dev)
stage
state_file "$src/system/core/base/libtesk_android_log.cpp"
d=$src/debian/system/core
sed -i 's|^  errors_unix.cpp$|&  \\\n  libtesk_android_log.cpp|' "$d/libbase.mk"
grep -q libtesk_android_log.cpp "$d/libbase.mk" || { echo "FAIL libbase.mk is not as this check knows it"; exit 1; }
relink "$d"/*.mk
out=$src/debian/out/system/core
mkdir -p "$out" "$src/debian/out/system/extras"
# In debian/rules' order: each after what it links.
for c in libbase libcutils libziparchive libbacktrace libutils libsparse simg2img img2simg \
    libcrypto_utils libadb adb; do
    mk "$c" "debian/system/core/$c.mk"
done
mk libext4_utils debian/system/extras/libext4_utils.mk
mk fastboot debian/system/core/fastboot.mk

# ziptool, which Debian does not package, by Android.bp's one file; and the
# porter's program: both on libziparchive and libbase.
cxx() { # OUT SOURCE FLAGS...
    o=$1 s=$2
    shift 2
    rules "\$\$CXX -std=gnu++17 \$\$CPPFLAGS \$\$CXXFLAGS -Isystem/core/base/include -Isystem/core/libcutils/include \
        -Isystem/core/libziparchive/include $* '$s' -o '$o' \$\$LDFLAGS -L'$out' -lziparchive -lcutils -lbase $libs" \
        >"$work/${o##*/}.log" 2>&1 || { cat "$work/${o##*/}.log"; echo "FAIL ${o##*/} does not build"; exit 1; }
}
cxx "$out/ziptool" system/core/libziparchive/ziptool.cpp
prog=$build/android_sources
cxx "$prog" "$here/program.cpp"

# Debian 12's android-platform-frameworks-base on those libraries, on the
# host: libandroidfw, libaapt, aapt and split-select by their make files,
# with this library in place of -llog and the headers that the libraries'
# -dev packages would install taken from the tree. Under qemu, left out
# for CI's time.
extra_built=
if [ -z "$emu" ]; then
    fw=$build/frameworks-base
    unpack bookworm android-platform-frameworks-base "$fw"
    sed -i "s| -llog\\b| $libs|g" "$fw"/debian/*.mk
    ! grep -q -- -llog "$fw"/debian/*.mk || { echo "FAIL frameworks-base's .mk files are not as this check knows them"; exit 1; }
    core=$src/system/core
    extra_cppflags="-I$core/libutils/include -I$core/include -I$core/base/include -I$core/libcutils/include \
        -I$core/libziparchive/include -I$core/libsystem/include -I$core/libbacktrace/include \
        -I$src/frameworks/native/include"
    mkdir -p "$fw/debian/out"
    for c in libandroidfw libaapt aapt split-select; do
        (src=$fw DEB_LDFLAGS_APPEND="-L$out" && export DEB_LDFLAGS_APPEND && mk "$c" "debian/$c.mk")
    done
    extra_cppflags=
    for f in libandroidfw.so.0 libaapt.so.0 aapt split-select; do ln -sf "$fw/debian/out/$f" "$out/$f"; done
    extra_built="libandroidfw.so.0 libaapt.so.0 aapt split-select"
fi

# The two suites, as Android.bp builds them on a host: libbase's against
# libbase.so, with its own main; libutils' with GoogleTest's, and the two
# libraries its Singleton test opens beside it.
base=system/core/base utils=system/core/libutils
unbuilt="result_test.cpp" # <fmt/chrono.h>: the fmt library is not in Debian's source
# shellcheck disable=SC2046
suite libbase_test "$base" "-std=gnu++2a -D_FILE_OFFSET_BITS=64 -I$base/include -I$base -Isystem/core/include" \
    "-L$out -lbase $libs -lgtest -lpthread" \
    $(cd "$src/$base" && for f in *_test.cpp; do [ "$f" = utf8_test.cpp ] || echo "$f"; done) test_main.cpp # utf8: Windows only
unbuilt=
uflags="-std=gnu++2a -DLIBUTILS_NATIVE=1 -I$base/include -Isystem/core/include -Isystem/core/libcutils/include"
singletons
# shellcheck disable=SC2046
suite libutils_test "$utils" "$uflags" "-L$out -lutils -lcutils -lbase $libs -lgtest_main -lgtest -lpthread -ldl" \
    $(cd "$src/$utils" && ls -- *_test.cpp)

# What the state file defines in libbase, against Debian 12's headers.
state=$(printf '__android_log_%s\n' call_aborter default_aborter get_minimum_priority logd_logger \
    set_aborter set_default_tag set_logger set_minimum_priority stderr_logger write_logger_data)
failures=$here/debian12.failures
. "$here/verdict.sh"
finish "android_sources_debian12${arch:+_$arch}"
