#!/bin/sh
# Installs the Debian packages that the named make targets need, and only
# those that are missing. As root it runs apt-get; otherwise it prints the
# exact line to run and stops. With everything present it needs no root.
# Without dpkg (not Debian), it names the packages and carries on.
# usage: deps.sh GROUP...   (build suite test clang sanitize memcheck fuzz
#   bench bench-docs package reproducible old-toolchain; cross-PRESET for a
#   preset of architectures.cmake; triple-TRIPLE for any GNU triple)
# suite is what building the test programs needs, test what running them does.
set -eu
here=$(dirname "$0")
top=$here/..

pkgs="make cmake g++ binutils pkg-config"
roots=
cross() { # TRIPLE: Debian's cross GCC and qemu-user; Arm roots for the suite
    pkgs="$pkgs g++-$(echo "$1" | tr _ -) qemu-user"
    case $1 in aarch64-*) roots="$roots arm64" ;; arm-*) roots="$roots armhf" ;; *) return ;; esac
    pkgs="$pkgs mmdebstrap"
}
for target in "$@"; do
    case $target in
    build) ;;
    suite) pkgs="$pkgs googletest android-liblog-dev android-liblog" ;;
    test) pkgs="$pkgs dpkg-dev zipalign abigail-tools man-db strace clang lld" ;;
    cross-*)
        triple=$(sed -n "s/^set(LIBTESK_ARCH_\([^ ]*\) *${target#cross-} .*/\1/p" "$here/architectures.cmake")
        [ -n "$triple" ] || { echo "deps.sh: no preset ${target#cross-} in architectures.cmake" >&2; exit 2; }
        cross "$triple" ;;
    triple-*) cross "${target#triple-}" ;;
    clang) pkgs="$pkgs clang" ;;
    sanitize) ;;
    memcheck) pkgs="$pkgs valgrind" ;;
    fuzz) pkgs="$pkgs clang libclang-rt-dev" ;;
    bench) pkgs="$pkgs libbenchmark-dev android-liblog valgrind python3" ;;
    bench-docs) pkgs="$pkgs gnuplot-nox" ;;
    package) pkgs="$pkgs lintian" ;;
    reproducible) pkgs="$pkgs git faketime diffoscope-minimal" ;;
    old-toolchain) pkgs="$pkgs mmdebstrap" ;;
    *) echo "deps.sh: unknown group $target" >&2; exit 2 ;;
    esac
done
pkgs=$(echo "$pkgs" | tr ' ' '\n' | sort -u | tr '\n' ' ')

if ! command -v dpkg-query >/dev/null; then
    echo "deps.sh: no dpkg-query; carrying on. Debian would need: $pkgs"
    exit 0
fi
missing=
for p in $pkgs; do
    dpkg-query -W -f '${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing="$missing $p"
done
if [ -n "$missing" ] && [ "$(id -u)" -ne 0 ]; then
    echo "deps.sh: missing packages; as root, run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
fi
if [ -n "$missing" ]; then
    echo "deps.sh: installing$missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

# The suite runs Debian's own Android tools of each Arm architecture under
# qemu: a root of that architecture's packages, made once. Offline, or from
# a mirror without them, the checks that need them report themselves
# skipped.
case " $* " in *" test "*)
    for arch in $roots; do
        dir=$top/build/debroots/$arch
        if sh "$here/debroot.sh" make "$dir" "" "$arch" --variant=extract --include=zipalign; then
            # qemu-user's loader does not follow a program's RUNPATH into
            # Android's library folder: links in the multiarch folder serve
            # every architecture. An empty cache keeps the host's out.
            for lib in "$dir"/root/usr/lib/*/android/*.so.*; do
                ln -sf "android/${lib##*/}" "${lib%/android/*}/${lib##*/}"
            done
            mkdir -p "$dir/root/etc" && : >"$dir/root/etc/ld.so.cache"
        else
            echo "deps.sh: could not make the $arch root; its android_tools check will be skipped" >&2
        fi
    done ;;
esac
