#!/bin/sh
# Builds real Android code as a porter does, from Debian's own source of
# Android's tools: libbase, libcutils and libziparchive, each by its
# debian/*.mk in debian/rules' environment, and android_sources.cpp on top
# of them. This library, installed from BUILD_DIR into a staging root, is
# their only log library (in place of -llog); its one pkg-config setting,
# libtesk_android_log, brings the header into every file that includes
# Android's; libbase gets the state file. Checks that nothing loads
# Android's liblog, that libbase.so needs no Android name but
# __android_log_print, and what they print on real input: an archive, one
# cut short, a failed CHECK into a pipe, a minimum severity.
# usage: android_sources.sh BUILD_DIR WORK_DIR
set -eu
bindir=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../harness.sh"
# fs_mkdirs refuses a path through a symbolic link.
mkdir -p "$work" && work=$(cd -P "$work" && pwd)
# Android's make files split paths at spaces: the sources are built in a
# folder of their own without any, kept only when the check fails.
build=$(mktemp -d "${TMPDIR:-/tmp}/libtesk-android.XXXXXX") && build=$(cd -P "$build" && pwd)
trap 'rc=$?; if [ "$rc" -eq 0 ]; then rm -rf "$build"; else echo "  the build is kept in $build"; fi' EXIT

# Debian's source of the headers in use, through a private apt
# configuration whose deb-src lines name the Debian suites of the machine's
# own sources; those stay as they are. Fetched once, unpacked afresh.
pin=$(dpkg-query -W -f '${source:Package}=${source:Version}' android-liblog-dev) ||
    { echo "FAIL no android-liblog-dev (Android's headers)"; exit 1; }
apt=$work/apt dsc=$work/download/${pin%%=*}_${pin#*=}.dsc
if [ ! -s "$dsc" ]; then
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$work/download"
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
        sort -u | sed 's/^/deb-src /' >"$apt/sources.list.d/deb-src.list"
    cat >"$apt/apt.conf" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
APT::Sandbox::User "$(id -un)";
EOF
    APT_CONFIG=$apt/apt.conf apt-get -qq update
    (cd "$work/download" && APT_CONFIG=$apt/apt.conf apt-get -qq source --download-only "$pin")
fi
src=$build/src
rm -rf "$src"
# apt checked the files against the archive's signed index.
dpkg-source --no-check --no-copy -x "$dsc" "$src" >/dev/null
# Android's log library itself is neither built nor read: its headers are
# android-liblog-dev's.
rm -rf "$src/system/core/liblog"

# The library as a porter has it: installed, and its one setting for code
# written for Android from pkg-config.
rm -rf "$build/stage"
DESTDIR=$build/stage cmake --install "$bindir" --prefix /usr >/dev/null
PKG_CONFIG_PATH=$(dirname "$(find "$build/stage" -name libtesk_utils.pc)")
export PKG_CONFIG_PATH
cflags=$(pkg-config --cflags libtesk_android_log) libs=$(pkg-config --libs libtesk_android_log)

# The porter's changes: this library in place of -llog, and in libbase the
# file that keeps the process's logging state.
cat >"$src/system/core/base/libtesk_android_log.cpp" <<'EOF'
// The process's logging state, for libbase and every library on top of it.
#define LIBTESK_ANDROID_LOG_IMPLEMENTATION
#include <libtesk_android_log.h>
EOF
mk=$src/debian/system/core
sed -i 's|^  errors_unix.cpp$|&  \\\n  libtesk_android_log.cpp|' "$mk/libbase.mk"
sed -i "s|^  -llog \\\\\$|  $libs \\\\|" "$mk/libbase.mk" "$mk/libcutils.mk" "$mk/libziparchive.mk"
if ! grep -q libtesk_android_log.cpp "$mk/libbase.mk" ||
    grep -q -- -llog "$mk/libbase.mk" "$mk/libcutils.mk" "$mk/libziparchive.mk"; then
    echo "FAIL the .mk files are not as this check knows them"; exit 1
fi

# CMD... in debian/rules' environment (its compilers, and dpkg-buildflags
# under its options), with the setting appended, as dh_auto_build runs it;
# without rules' make flags, which would hand CMD's make the rule below.
rules() {
    (cd "$src" && DEB_CPPFLAGS_APPEND=$cflags MAKEFLAGS='' make -s -f debian/rules --eval \
        'libtesk-run: ; @eval "$$(dpkg-buildflags --export=sh)" && env -u MAKEFLAGS -u MFLAGS $(LIBTESK_RUN)' \
        libtesk-run LIBTESK_RUN="$*")
}
out=$src/debian/out/system/core
mkdir -p "$out"
for lib in libbase libcutils libziparchive; do
    rules "make -j$(nproc) -f debian/system/core/$lib.mk" >"$work/$lib.log" 2>&1 ||
        { cat "$work/$lib.log"; echo "FAIL $lib does not build"; exit 1; }
done
prog=$build/android_sources
rules "\$\$CXX -std=gnu++17 \$\$CPPFLAGS \$\$CXXFLAGS -Isystem/core/base/include -Isystem/core/libcutils/include \
    -Isystem/core/libziparchive/include '$here/android_sources.cpp' -o '$prog' \$\$LDFLAGS -L'$out' \
    -lziparchive -lcutils -lbase $libs" >"$work/program.log" 2>&1 ||
    { cat "$work/program.log"; echo "FAIL android_sources.cpp does not build"; exit 1; }

# Android names (C names that begin with android_ or __android_) that FILE
# needs, or defines, one a line.
android_names() { # FILE --undefined-only|--defined-only
    nm -D "$2" "$1" | awk '$NF ~ /^(__)?android_/ { print $NF }' | LC_ALL=C sort
}
same() { # GOT WANTED
    [ "$1" = "$2" ] || { printf '  got:\n%s\n  wanted:\n%s\n' "$1" "$2"; return 1; }
}
# Every object the program loads, as the loader finds them: Android's
# liblog lies in the folder of the libraries' RUNPATH, where Debian has it.
libpath=$out:$(pkg-config --variable=libdir libtesk_utils)
loaded=$(LD_TRACE_LOADED_OBJECTS=1 LD_LIBRARY_PATH=$libpath "$prog")
no_liblog() {
    case $loaded in *liblog*) printf '%s\n' "$loaded"; return 1 ;; esac
    case $loaded in *libtesk_utils.so*"$build/stage/"*) ;; *) printf '%s\n' "$loaded"; return 1 ;; esac
}
check "the program and its libraries load this library, and no liblog" no_liblog
check "libbase.so needs no Android name but __android_log_print" \
    same "$(android_names "$out/libbase.so.0" --undefined-only)" __android_log_print
state=$(printf '__android_log_%s\n' call_aborter default_aborter get_minimum_priority logd_logger \
    set_aborter set_default_tag set_logger set_minimum_priority stderr_logger write_logger_data)
check "libbase.so defines the ten calls of the state" \
    same "$(android_names "$out/libbase.so.0" --defined-only)" "$state"

# The program, from the work folder, every name bound at its start; its
# standard output into a pipe, and its standard error and status kept (in
# a subshell, whose shell says "Aborted" on its own standard error).
cd "$build"
run() { # ARG...
    { rc=0
      (LD_BIND_NOW=1 LD_LIBRARY_PATH=$libpath exec "$prog" "$@" 2>stderr) || rc=$?
      echo "$rc" >status; } | cat
}
# WANTED_OUTPUT WANTED_STATUS ARG...: what the program prints and returns,
# and nothing on standard error.
prints() {
    wanted=$1 status=$2
    shift 2
    got=$(run "$@")
    same "$got" "$wanted" && same "$(cat status)" "$status" && same "$(cat stderr)" ""
}
rm -rf good.zip damaged.zip extracted status
check "libziparchive writes an archive" prints "" 0 zip good.zip hello.txt "Hello from a zip"
# Messages are printed as they are, without a newline.
check "libbase logs at INFO and above when no minimum is set" \
    prints "extracting good.zipextracted hello.txt" 0 unzip good.zip "$build/extracted"
check "the archive's entry is extracted" same "$(cat extracted/hello.txt)" "Hello from a zip"
check "a minimum of DEBUG lets libbase's DEBUG through" \
    prints "extracting good.ziphello.txt, 16 bytesextracted hello.txt" 0 unzip good.zip "$build/extracted" d
check "libcutils' own error, and libbase's warning" \
    prints "extracting good.zipRelative paths are not allowed: rel/hello.txtskipped hello.txt" 0 unzip good.zip rel
check "a minimum of ERROR filters libbase's INFO and WARNING, not the library's ALOGE" \
    prints "Relative paths are not allowed: rel/hello.txt" 0 unzip good.zip rel e
# An archive cut short, as a download broken off: libziparchive's message,
# then the failed CHECK's, both through the pipe before the abort.
head -c 60 good.zip >damaged.zip
check "a damaged archive: the failed CHECK's message reaches the pipe, then abort" \
    prints "extracting damaged.zipZip: EOCD not found, damaged.zip is not zipCheck failed: error == 0 Invalid file" \
    134 unzip damaged.zip "$build/extracted"
finish android_sources
