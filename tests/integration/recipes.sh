#!/bin/sh
# The Buildroot package and the Yocto recipe in recipes/, built as those
# build systems build them (neither runs here: both fetch their own
# toolchains and sources; a real Buildroot run agreed with this one). CMake
# is driven as Buildroot's pkg-cmake.mk and OpenEmbedded-core's
# cmake.bbclass drive it, with toolchain files written from theirs, for
# AArch64 with Debian's cross compiler in a sysroot laid out as theirs; the
# recipes' CMake options, in-source switch and FILES lines are read from
# them, and the source is the tree (OVERRIDE_SRCDIR, externalsrc). Each
# part holds what no other check does:
# - the recipes: the LICENSE checksums, and no CMake option of their own;
# - both: configure warns of nothing; the library, headers, .pc and CMake
#   files land in /usr/lib and /usr/include and nowhere else, even with a
#   multiarch folder in Buildroot's sysroot (a Debian-style libdir there
#   would be astray); the builder's -Og stays the last level under its
#   build type;
# - Buildroot: its LDFLAGS reach the library (--hash-style=sysv); a
#   pkg-config program (PKG_CONFIG_SYSROOT_DIR) and a find_package one
#   (its CMAKE_SYSTEM_NAME, a find root) build against the staging, find
#   the staged files and run under qemu on a target of libc alone;
# - Yocto: with the build machine's GoogleTest and Android headers outside
#   the find root, the suite turns itself off and builds no test; the
#   source tree stays untouched; the packaging split with the recipe's
#   FILES lines puts libtesk_utils.so in the runtime package and leaves
#   nothing unshipped, and insane.bbclass's dev-elf, dev-so, textrel,
#   already-stripped and buildpaths errors do not arise.
# usage: recipes.sh SOURCE_DIR WORK_DIR
set -eu
src=$(cd "$1" && pwd) work=$2
recipes=$src/recipes
triple=aarch64-linux-gnu
for tool in $triple-gcc $triple-g++ qemu-aarch64 ninja pkg-config readelf; do
    command -v "$tool" >/dev/null || { echo "FAIL recipes: no $tool"; exit 1; }
done
# Neither builder takes a path with a space: the builds run in a folder of
# their own, kept after a failure (its path is in WORK_DIR/root).
[ ! -f "$work/root" ] || rm -rf "$(cat "$work/root")"
rm -rf "$work" && mkdir -p "$work"
root=$(mktemp -d "${TMPDIR:-/tmp}/libtesk-recipes.XXXXXX")
echo "$root" >"$work/root"
. "$src/tests/harness.sh"

# The versions are release/news.sh's to hold; the LICENSE checksums here.
version=$(sed -n 's/^project(libtesk_utils VERSION \([^ ]*\) .*/\1/p' "$src/CMakeLists.txt")
mk=$recipes/buildroot/libtesk-utils/libtesk-utils.mk
bb=$(ls "$recipes"/yocto/libtesk-utils_*.bb)
check "the .hash holds LICENSE's sha256" grep -q "^sha256  $(sha256sum <"$src/LICENSE" | cut -d' ' -f1)  LICENSE$" \
    "${mk%.mk}.hash"
check "LIC_FILES_CHKSUM holds LICENSE's md5" \
    grep -q "file://LICENSE;md5=$(md5sum <"$src/LICENSE" | cut -d' ' -f1)\"" "$bb"
# A variable of the .mk (VAR = / VAR +=), all its lines joined.
mk_var() { sed -n "s/^LIBTESK_UTILS_$1 *+*= *//p" "$mk" | tr '\n' ' '; }
conf_opts=$(mk_var CONF_OPTS) extra_oecmake=$(sed -n 's/^EXTRA_OECMAKE *[+:]*= *"\(.*\)"/\1/p' "$bb" | tr '\n' ' ')
check "the recipes need no CMake option of their own [$conf_opts$extra_oecmake]" [ -z "$conf_opts$extra_oecmake" ]

# The sysroot: Debian's cross glibc moved to /usr/lib and /usr/include
# (lib a link to usr/lib), its linker scripts pointed there.
sysroot() { # DIR [MULTIARCH_FOLDER...]
    mkdir -p "$1/usr"
    cp -a "/usr/$triple/include" "$1/usr/include"
    cp -a "/usr/$triple/lib" "$1/usr/lib"
    ln -s usr/lib "$1/lib"
    grep -l "GNU ld script" "$1"/usr/lib/*.so | while read -r script; do
        sed -i "s|/usr/$triple/lib/|/usr/lib/|g" "$script"
    done
    _root=$1
    shift
    for _dir in "$@"; do mkdir -p "$_root/$_dir"; done
}
# The target: the C library's run-time files alone.
target_root() { # DIR SYSROOT
    mkdir -p "$1/usr/lib" && ln -s usr/lib "$1/lib"
    cp -a "$2"/usr/lib/ld-linux-aarch64.so.1 "$2"/usr/lib/libc.so.6 "$1/usr/lib/"
}
# Wrappers named as the builder names its cross tools.
cross_tools() { # DIR PREFIX
    mkdir -p "$1"
    for _tool in /usr/bin/$triple-*; do
        _name=${_tool##*/$triple-}
        case $_name in *[0-9]) continue ;; esac
        printf '#!/bin/sh\nexec %s "$@"\n' "$_tool" >"$1/$2-$_name" && chmod +x "$1/$2-$_name"
    done
}
configured_quietly() { # LOG: no warning but CMake's list of options a project does not use
    awk '/^CMake .*(Warning|Error)/ { head = $0; next }
        head != "" && NF { if ($0 !~ /Manually-specified variables were not used/) { print head; print; bad = 1 }
            head = "" }
        END { exit bad }' "$1"
}
# The files an install wrote, relative to its DESTDIR (CMake's manifest).
installed() { # BUILD_DIR DESTDIR
    sed "s|^$2||" "$1/install_manifest.txt" | sort
}
# The last -O of the library's compile, from its debug information.
last_level() {
    readelf --debug-dump=info "$1" 2>/dev/null | sed -n 's/.*DW_AT_producer.*: //p' | head -n 1 |
        tr ' ' '\n' | grep '^-O' | tail -n 1
}
# The programs a build made (ELF files with an interpreter), CMake's own
# checks and the examples (not installed) aside: none, since the default
# target builds no test.
built_programs() { # BUILD_DIR
    find "$1" \( -name CMakeFiles -o -path "$1/examples" \) -prune -o -type f -perm -u+x -print | while read -r _f; do
        ! readelf -lW "$_f" 2>/dev/null | grep -q "program interpreter" || echo "$_f"
    done
}
# The library, headers, .pc and CMake files under /usr/lib and /usr/include,
# the manual pages under /usr/share/man, and nothing else.
holds_layout() { # NAME BUILD_DIR DESTDIR
    _missing=
    for _f in /usr/lib/libtesk_utils.so /usr/include/libtesk_utils.h /usr/include/libtesk_android_log.h \
        /usr/lib/pkgconfig/libtesk_utils.pc /usr/lib/cmake/libtesk_utils/libtesk_utilsConfig.cmake; do
        [ -f "$3$_f" ] || _missing="$_missing $_f"
    done
    _astray=$(installed "$2" "$3" |
        grep -Ev '^/usr/(lib/(libtesk_utils\.so|pkgconfig/|cmake/libtesk_utils/)|include/|share/man/man3/)' || true)
    [ -z "$_missing$_astray" ] || { echo "  $1: missing:$_missing astray: $_astray"; return 1; }
}
# A find_package and a pkg-config program, built against the staging, run
# on the target.
consumers() { # NAME TOOLCHAIN_FILE STAGING TARGET CC CFLAGS...
    _name=$1 _toolchain=$2 _staging=$3 _target=$4 _cc=$5
    shift 5
    _dir=$root/$_name.consumers
    mkdir -p "$_dir"
    PKG_CONFIG_LIBDIR=$_staging/usr/lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$_staging PKG_CONFIG_PATH='' \
        pkg-config --cflags --libs libtesk_utils >"$_dir/pc" || { echo "  no libtesk_utils.pc"; return 1; }
    echo "  $_name: pkg-config: $(cat "$_dir/pc")"
    # shellcheck disable=SC2046
    "$_cc" --sysroot="$_staging" "$@" "$src/tests/consumer/consumer.c" $(cat "$_dir/pc") -o "$_dir/consumer_pc" &&
        cmake -S "$src/tests/consumer" -B "$_dir/cmake" -G"Unix Makefiles" \
            "-DCMAKE_TOOLCHAIN_FILE=$_toolchain" >"$_dir/cmake.log" 2>&1 &&
        cmake --build "$_dir/cmake" >>"$_dir/cmake.log" 2>&1 ||
        { cat "$_dir/cmake.log" 2>/dev/null; return 1; }
    for _program in "$_dir/consumer_pc" "$_dir/cmake/consumer"; do
        _out=$(qemu-aarch64 -L "$_target" "$_program") && [ "$_out" = "not ready" ] ||
            { echo "  ${_program##*/} printed [$_out]"; return 1; }
    done
}
# The .pc and CMake files point into the staged prefix (after consumers).
points_into() { # STAGING
    _pc=$(PKG_CONFIG_LIBDIR=$1/usr/lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$1 PKG_CONFIG_PATH='' \
        pkg-config --cflags --libs libtesk_utils) || return 1
    set -- "$1" $_pc
    [ "$#" = 4 ] && [ "$(realpath "${2#-I}")" = "$(realpath "$1/usr/include")" ] &&
        [ "$(realpath "${3#-L}")" = "$(realpath "$1/usr/lib")" ] && [ "$4" = -ltesk_utils ] ||
        { echo "  pkg-config: [$_pc]"; return 1; }
    # CMake's: found there, and its target's library the staged one.
    _cmake=$root/$run.consumers/cmake
    grep -qx "libtesk_utils_DIR:PATH=$1/usr/lib/cmake/libtesk_utils" "$_cmake/CMakeCache.txt" &&
        grep -rqF "$1/usr/lib/libtesk_utils.so" "$_cmake/CMakeFiles" ||
        { echo "  find_package: $(grep '^libtesk_utils_DIR' "$_cmake/CMakeCache.txt")"; return 1; }
}

# Buildroot: support/misc/toolchainfile.cmake.in and its Platform module,
# filled in as pkg-cmake.mk fills them (a Release build with -Og and
# debugging symbols, and the marker --hash-style=sysv).
buildroot() { # NAME [MULTIARCH_FOLDER...]
    run=$1
    shift
    out=$root/$run
    host=$out/host staging=$out/host/aarch64-buildroot-linux-gnu/sysroot target=$out/target
    sysroot "$staging" "$@"
    target_root "$target" "$staging"
    cross_tools "$host/bin" aarch64-buildroot-linux-gnu
    cflags="-D_LARGEFILE_SOURCE -D_LARGEFILE64_SOURCE -D_FILE_OFFSET_BITS=64 -Og -g2"
    ldflags="-Wl,--hash-style=sysv"
    toolchain=$host/share/buildroot/toolchainfile.cmake
    mkdir -p "$host/share/buildroot/Platform"
    echo 'include(Platform/Linux)' >"$host/share/buildroot/Platform/Buildroot.cmake"
    cat >"$toolchain" <<EOF
string(REPLACE "/share/buildroot" "" RELOCATED_HOST_DIR \${CMAKE_CURRENT_LIST_DIR})
list(APPEND CMAKE_MODULE_PATH \${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_NAME Buildroot)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_FLAGS_DEBUG "" CACHE STRING "Debug CFLAGS")
set(CMAKE_C_FLAGS_RELEASE " -DNDEBUG" CACHE STRING "Release CFLAGS")
set(CMAKE_BUILD_TYPE Release CACHE STRING "Buildroot build configuration")
set(CMAKE_C_FLAGS "$cflags" CACHE STRING "Buildroot CFLAGS")
set(CMAKE_EXE_LINKER_FLAGS "$ldflags" CACHE STRING "Buildroot LDFLAGS for executables")
set(CMAKE_SHARED_LINKER_FLAGS "$ldflags" CACHE STRING "Buildroot LDFLAGS for shared libraries")
set(CMAKE_MODULE_LINKER_FLAGS "$ldflags" CACHE STRING "Buildroot LDFLAGS for module libraries")
set(CMAKE_INSTALL_SO_NO_EXE 0)
set(CMAKE_PROGRAM_PATH "\${RELOCATED_HOST_DIR}/bin")
set(CMAKE_SYSROOT "\${RELOCATED_HOST_DIR}/aarch64-buildroot-linux-gnu/sysroot")
set(CMAKE_FIND_ROOT_PATH "\${RELOCATED_HOST_DIR}/aarch64-buildroot-linux-gnu/sysroot")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "\${RELOCATED_HOST_DIR}/aarch64-buildroot-linux-gnu/sysroot")
set(CMAKE_C_COMPILER "\${RELOCATED_HOST_DIR}/bin/aarch64-buildroot-linux-gnu-gcc")
set(CMAKE_CXX_FLAGS_DEBUG "" CACHE STRING "Debug CXXFLAGS")
set(CMAKE_CXX_FLAGS_RELEASE " -DNDEBUG" CACHE STRING "Release CXXFLAGS")
set(CMAKE_CXX_FLAGS "$cflags" CACHE STRING "Buildroot CXXFLAGS")
set(CMAKE_CXX_COMPILER "\${RELOCATED_HOST_DIR}/bin/aarch64-buildroot-linux-gnu-g++")
EOF
    # OVERRIDE_SRCDIR: the tree copied (its VCS folder and builds aside).
    srcdir=$out/build/libtesk-utils-custom
    mkdir -p "$srcdir"
    tar -C "$src" --exclude=./build --exclude=./.git -cf - . | tar -C "$srcdir" -xf -
    builddir=$srcdir
    [ "$(mk_var SUPPORTS_IN_SOURCE_BUILD)" != "NO " ] || builddir=$srcdir/buildroot-build
    log=$out/log
    # shellcheck disable=SC2086
    (mkdir -p "$builddir" && cd "$builddir" && rm -f CMakeCache.txt &&
        PATH=$host/bin:$host/sbin:$PATH cmake "$srcdir" -G"Unix Makefiles" -DCMAKE_MAKE_PROGRAM=make \
            "-DCMAKE_TOOLCHAIN_FILE=$toolchain" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_RUNSTATEDIR=/run \
            -DCMAKE_COLOR_MAKEFILE=OFF -DBUILD_DOC=OFF -DBUILD_DOCS=OFF -DBUILD_EXAMPLE=OFF -DBUILD_EXAMPLES=OFF \
            -DBUILD_TEST=OFF -DBUILD_TESTS=OFF -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=ON $conf_opts) >"$log" 2>&1 &&
        cmake --build "$builddir" >>"$log" 2>&1 &&
        DESTDIR=$staging cmake --install "$builddir" >>"$log" 2>&1 &&
        DESTDIR=$target cmake --install "$builddir" >>"$log" 2>&1 ||
        { cat "$log"; echo "FAIL $run: configure, build and install"; exit 1; }
    lib=$target/usr/lib/libtesk_utils.so
    check "$run: configured with no warning of its own" configured_quietly "$log"
    check "$run: staging layout" holds_layout "$run" "$builddir" "$target"
    check "$run: target holds the library" test -f "$lib"
    check "$run: consumers built against the staging run on the target" \
        consumers "$run" "$toolchain" "$staging" "$target" "$host/bin/aarch64-buildroot-linux-gnu-gcc" $cflags
    check "$run: the .pc and CMake files point into the staging" points_into "$staging"
    check "$run: built with CFLAGS' -Og (last level: $(last_level "$lib"))" [ "$(last_level "$lib")" = -Og ]
    check "$run: linked with LDFLAGS' --hash-style=sysv" eval 'readelf -SW "$lib" | grep -q " \.hash " &&
        ! readelf -SW "$lib" | grep -q " \.gnu\.hash "'
}

# Yocto: cmake.bbclass's toolchain.cmake for a DEBUG_BUILD (-Og) of a
# cortex-a53 machine, with OE's security flags and LDFLAGS from the
# environment; the cross tools in the native sysroot, the host tools
# through a hosttools folder, as bitbake's PATH has them.
yocto() { # NAME
    run=$1
    out=$root/$run
    workdir=$out/work/cortexa53-oe-linux/libtesk-utils/$version
    staging=$workdir/recipe-sysroot native=$workdir/recipe-sysroot-native
    b=$workdir/build d=$workdir/image hosttools=$out/hosttools s=$out/externalsrc
    mkdir -p "$out" && ln -s "$src" "$s"
    sysroot "$staging"
    cross_tools "$native/usr/bin/aarch64-oe-linux" aarch64-oe-linux
    mkdir -p "$hosttools"
    for tool in awk basename cat chmod cmp cp cut date diff dirname echo env expr false find grep gzip head id \
        install ln ls make md5sum mkdir mktemp mv printf pwd python3 readlink realpath rm rmdir sed sh sort \
        stat tail tar tee test touch tr true uname uniq wc which xargs; do
        ln -s "$(command -v "$tool")" "$hosttools/$tool"
    done
    ln -s "$(command -v cmake)" "$native/usr/bin/cmake"
    ln -s "$(command -v ninja)" "$native/usr/bin/ninja"
    debug=/usr/src/debug/libtesk-utils/$version
    map="-fmacro-prefix-map=$s=$debug -fdebug-prefix-map=$s=$debug -fdebug-prefix-map=$b=$debug"
    cc_arch="-mcpu=cortex-a53 -march=armv8-a+crc -fstack-protector-strong -Og -D_FORTIFY_SOURCE=2"
    cc_arch="$cc_arch -Wformat -Wformat-security -Werror=format-security"
    toolchain_options="--sysroot=$staging"
    cflags="-Og -g -fno-omit-frame-pointer $map -pipe"
    ldflags="-Wl,-O1 -Wl,--hash-style=gnu -Wl,--as-needed $map -Wl,-z,relro,-z,now"
    toolchain=$workdir/toolchain.cmake
    cat >"$toolchain" <<EOF
set( CMAKE_SYSTEM_NAME Linux )
set( CMAKE_SYSTEM_PROCESSOR aarch64 )
set( CMAKE_C_COMPILER aarch64-oe-linux-gcc )
set( CMAKE_CXX_COMPILER aarch64-oe-linux-g++ )
set( CMAKE_C_COMPILER_LAUNCHER  )
set( CMAKE_CXX_COMPILER_LAUNCHER  )
set( CMAKE_ASM_COMPILER aarch64-oe-linux-gcc )
find_program( CMAKE_AR aarch64-oe-linux-gcc-ar DOC "Archiver" REQUIRED )
set( CMAKE_C_FLAGS "$cc_arch $toolchain_options $cflags" CACHE STRING "CFLAGS" )
set( CMAKE_CXX_FLAGS "$cc_arch $toolchain_options $cflags -fvisibility-inlines-hidden" CACHE STRING "CXXFLAGS" )
set( CMAKE_ASM_FLAGS "$cc_arch $toolchain_options $cflags" CACHE STRING "ASM FLAGS" )
set( CMAKE_C_FLAGS_RELEASE "-DNDEBUG" CACHE STRING "Additional CFLAGS for release" )
set( CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG" CACHE STRING "Additional CXXFLAGS for release" )
set( CMAKE_ASM_FLAGS_RELEASE "-DNDEBUG" CACHE STRING "Additional ASM FLAGS for release" )
set( CMAKE_C_LINK_FLAGS "$cc_arch $toolchain_options $ldflags" CACHE STRING "LDFLAGS" )
set( CMAKE_CXX_LINK_FLAGS "$cc_arch $toolchain_options $cflags $ldflags" CACHE STRING "LDFLAGS" )
set( CMAKE_FIND_ROOT_PATH $staging $native $hosttools )
set( CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY )
set( CMAKE_FIND_ROOT_PATH_MODE_PROGRAM ONLY )
set( CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY )
set( CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY )
set( CMAKE_PROGRAM_PATH "/" )
set( CMAKE_INSTALL_RPATH  )
set( CMAKE_BUILD_RPATH_USE_ORIGIN ON )
list(APPEND CMAKE_MODULE_PATH "$staging/usr/share/cmake/Modules/")
set( CMAKE_LIBRARY_PATH /usr/lib /lib)
list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
EOF
    log=$out/log
    marker=$out/marker && touch "$marker"
    # do_configure, do_compile, do_install; externalsrc: S is the tree.
    # shellcheck disable=SC2086
    (mkdir -p "$b" && cd "$b" &&
        export PATH="$native/usr/bin/aarch64-oe-linux:$native/usr/bin:$hosttools" CFLAGS="$cflags" \
            CXXFLAGS="$cflags" LDFLAGS="$ldflags" CC="aarch64-oe-linux-gcc $cc_arch $toolchain_options" \
            CXX="aarch64-oe-linux-g++ $cc_arch $toolchain_options" &&
        cmake -G Ninja -DCMAKE_MAKE_PROGRAM=ninja "$s" -DCMAKE_INSTALL_PREFIX:PATH=/usr \
            -DCMAKE_INSTALL_BINDIR:PATH=bin -DCMAKE_INSTALL_SBINDIR:PATH=sbin \
            -DCMAKE_INSTALL_LIBEXECDIR:PATH=libexec -DCMAKE_INSTALL_SYSCONFDIR:PATH=/etc \
            -DCMAKE_INSTALL_SHAREDSTATEDIR:PATH=../com -DCMAKE_INSTALL_LOCALSTATEDIR:PATH=/var \
            -DCMAKE_INSTALL_LIBDIR:PATH=lib -DCMAKE_INSTALL_INCLUDEDIR:PATH=include \
            -DCMAKE_INSTALL_DATAROOTDIR:PATH=share "-DPYTHON_EXECUTABLE:PATH=$hosttools/python3" \
            -DLIB_SUFFIX= -DCMAKE_INSTALL_SO_NO_EXE=0 "-DCMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" \
            -DCMAKE_NO_SYSTEM_FROM_IMPORTED=1 -DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON \
            -DFETCHCONTENT_FULLY_DISCONNECTED=ON -DCMAKE_EXPORT_COMPILE_COMMANDS:BOOL=ON $extra_oecmake -Wno-dev &&
        cmake --build "$b" --target all && DESTDIR=$d cmake --install "$b") >"$log" 2>&1 ||
        { cat "$log"; echo "FAIL $run: configure, build and install"; exit 1; }
    lib=$d/usr/lib/libtesk_utils.so
    check "$run: configured with no warning of its own" configured_quietly "$log"
    check "$run: the suite is off, and configure says so" grep -q "^-- libtesk_utils: tests off" "$log"
    check "$run: no GoogleTest sources or Android headers from the build machine" eval \
        'grep -qx "GTEST_SOURCE_DIR:PATH=GTEST_SOURCE_DIR-NOTFOUND" "$b/CMakeCache.txt" &&
        grep -qx "ANDROID_LOG_INCLUDE_DIR:PATH=ANDROID_LOG_INCLUDE_DIR-NOTFOUND" "$b/CMakeCache.txt"'
    check "$run: the tree is as it was (externalsrc)" \
        eval '[ -z "$(find -H "$src" -path "$src/build" -prune -o -newer "$marker" -print)" ]'
    check "$run: image layout" holds_layout "$run" "$b" "$d"
    check "$run: built with CFLAGS' -Og (last level: $(last_level "$lib"))" [ "$(last_level "$lib")" = -Og ]
    check "$run: the default target built no test [$(built_programs "$b" | tr '\n' ' ')]" \
        [ -z "$(built_programs "$b")" ]
    packages "$run" "$d"
}

# do_package: PACKAGES in bitbake.conf's order, each taking what its FILES
# patterns match and no earlier package took (a folder takes all below
# it), with bitbake.conf's defaults and the recipe's FILES lines.
expand() { # TEXT: bitbake's folders and ${PN}
    echo "$1" | sed -e 's|${PN}|libtesk-utils|g; s|${BPN}|libtesk-utils|g; s|${SOLIBS}|.so.*|g' \
        -e 's|${SOLIBSDEV}|.so|g; s|${libdir}|/usr/lib|g; s|${base_libdir}|/lib|g; s|${includedir}|/usr/include|g' \
        -e 's|${datadir}|/usr/share|g; s|${mandir}|/usr/share/man|g; s|${docdir}|/usr/share/doc|g' \
        -e 's|${bindir}|/usr/bin|g; s|${sysconfdir}|/etc|g'
}
# A FILES variable: bitbake.conf's default, then the recipe's = or += lines.
files_of() { # VARIABLE DEFAULT
    _value=$2
    _key=$(echo "$1" | sed 's/[$]/[$]/g; s/[{}]/[&]/g')
    while IFS= read -r _line; do
        case $_line in
        "") continue ;;
        *"+="*) _value="$_value ${_line#*\"}" ;;
        *) _value=${_line#*\"} ;;
        esac
        _value=${_value%\"}
    done <<EOF
$(grep -E "^$_key *(\\+|\\?\\?|\\?)?= *\"" "$bb" || true)
EOF
    expand "$_value"
}
# A package's ELF files (links aside), and its .so links.
elf_files() { # LIST
    while read -r _f; do
        [ -L "$image$_f" ] || [ "$(head -c 4 "$image$_f" | tr -d '\177')" != ELF ] || echo "$_f"
    done <"$1"
}
so_links() { # LIST
    while read -r _f; do
        case $_f in *.so) [ ! -L "$image$_f" ] || echo "$_f" ;; esac
    done <"$1"
}
packages() { # NAME IMAGE
    image=$2
    solibsdev=$(files_of FILES_SOLIBSDEV '${base_libdir}/lib*${SOLIBSDEV} ${libdir}/lib*${SOLIBSDEV}')
    # bitbake.conf's defaults, less what a CMake install of a library
    # cannot hold (debug sources, static archives, locales, desktop files):
    # anything there is unshipped, and fails.
    pn='${bindir}/* ${libdir}/lib*${SOLIBS} ${base_libdir}/*${SOLIBS} ${sysconfdir} ${datadir}/${BPN} ${libdir}/${BPN}/*'
    dev="\${includedir} $solibsdev \${libdir}/pkgconfig \${datadir}/pkgconfig \${libdir}/cmake \${datadir}/cmake"
    split=$root/$1.packages
    mkdir -p "$split" && : >"$split/claimed"
    for pkg in dev doc ""; do
        case $pkg in
        dev) default=$dev ;;
        doc) default='${docdir} ${mandir}' ;;
        "") default=$pn ;;
        esac
        list=$split/libtesk-utils${pkg:+-$pkg}
        : >"$list"
        for pattern in $(files_of "FILES:\${PN}${pkg:+-$pkg}" "$default"); do
            # shellcheck disable=SC2086
            for match in "$image"$pattern; do
                [ -e "$match" ] || [ -L "$match" ] || continue
                (cd "$image" && find ".${match#"$image"}" ! -type d) | sed 's|^\./|/|' | while read -r file; do
                    grep -qxF "$file" "$split/claimed" || { echo "$file" >>"$list"; echo "$file" >>"$split/claimed"; }
                done
            done
        done
    done
    unshipped=$(installed "$b" "$image" | grep -vxF -f "$split/claimed" || true)
    runtime=$split/libtesk-utils
    echo "  $1: runtime package: $(tr '\n' ' ' <"$runtime")"
    echo "  $1: -dev: $(wc -l <"$split/libtesk-utils-dev") files, -doc: $(wc -l <"$split/libtesk-utils-doc") files"
    check "$1: the runtime package holds libtesk_utils.so" grep -qx /usr/lib/libtesk_utils.so "$runtime"
    check "$1: installed-vs-shipped: nothing unshipped [$unshipped]" [ -z "$unshipped" ]
    dev=$split/libtesk-utils-dev
    check "$1: dev-elf: no ELF file in -dev [$(elf_files "$dev")]" [ -z "$(elf_files "$dev")" ]
    check "$1: dev-so: no .so link outside -dev [$(so_links "$runtime")]" [ -z "$(so_links "$runtime")" ]
    check "$1: headers, .pc and CMake files in -dev" eval 'grep -q "^/usr/include/libtesk_utils\.h$" "$dev" &&
        grep -q "^/usr/lib/pkgconfig/" "$dev" && grep -q "^/usr/lib/cmake/" "$dev"'
    lib=$image/usr/lib/libtesk_utils.so
    check "$1: textrel: none, under OE's flags" eval '! readelf -dW "$lib" | grep -q TEXTREL'
    check "$1: already-stripped: the symbol table is there to split" \
        eval 'readelf -SW "$lib" | grep -q " \.symtab "'
    check "$1: buildpaths: no build folder in a shipped file" eval '! grep -rlF "$root" "$image"'
}

buildroot buildroot "usr/lib/$triple"
yocto yocto
# shellcheck disable=SC2154 # harness.sh counts the failures
[ "$failed" -ne 0 ] || rm -rf "$root"
finish recipes
