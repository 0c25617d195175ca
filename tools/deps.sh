#!/bin/sh
# Installs the Debian packages that the named make targets need, and only
# those that are missing. What building and testing the library needs is
# the Build-Depends of debian/control, installed with apt-get build-dep
# (build: without the suite's, under the nocheck profile; test: all of
# them); this file names only the cross tools and the developer targets'
# extra tools, and mold: the Build-Depends name it only before binutils,
# which stands in where a release has no mold (bullseye), and apt's
# build-dep takes binutils wherever it is installed, which is always. So
# the suite names mold here, where the release has it (apt-cache knows it),
# and android_state runs every linker. As root it runs apt-get; otherwise
# it prints the exact line to run and stops.
# With everything present it needs no root. Without dpkg (not Debian), it
# names what is needed and carries on.
# usage: deps.sh GROUP...   (build test ninja clang memcheck fuzz bench bench-docs
#   release package reproducible; cross-PRESET for a preset of
#   tools/architectures.txt; triple-TRIPLE for any GNU triple)
set -eu
here=$(dirname "$0")
top=$here/..

pkgs= builddeps=
cross() { pkgs="$pkgs g++-$(echo "$1" | tr _ -) qemu-user"; } # TRIPLE
for target in "$@"; do
    case $target in
    build) builddeps=${builddeps:-nocheck} ;;
    test) builddeps=all ;;
    cross-*)
        triple=$(sh "$here/arch.sh" triple "${target#cross-}") ||
            { echo "deps.sh: no preset ${target#cross-} in architectures.txt" >&2; exit 2; }
        cross "$triple" ;;
    triple-*) cross "${target#triple-}" ;;
    memcheck) pkgs="$pkgs valgrind" ;;
    ninja) pkgs="$pkgs ninja-build" ;;
    # clang is a Build-Depends (the suite's android_calls builds with it):
    # named there alone.
    clang) builddeps=all ;;
    fuzz) builddeps=all pkgs="$pkgs libclang-rt-dev" ;;
    bench) pkgs="$pkgs libbenchmark-dev python3" ;;
    bench-docs) pkgs="$pkgs gnuplot-nox" ;;
    release) builddeps=all pkgs="$pkgs man-db zipalign dpkg-dev mmdebstrap"
        # recipes: Buildroot's and Yocto's builds, imitated for AArch64;
        # android_sources: Debian's Android sources, built with their make
        # files, and what Debian 12's build of them needs besides
        pkgs="$pkgs g++-aarch64-linux-gnu qemu-user ninja-build make zlib1g-dev"
        pkgs="$pkgs android-libboringssl-dev libusb-1.0-0-dev libsquashfuse-dev p7zip-full libgtest-dev" ;;
    package) pkgs="$pkgs sbuild mmdebstrap uidmap autopkgtest piuparts lintian blhc devscripts libdistro-info-perl dpkg-dev" ;;
    reproducible) pkgs="$pkgs reprotest diffoscope-minimal disorderfs faketime" ;;
    *) echo "deps.sh: unknown group $target" >&2; exit 2 ;;
    esac
done
pkgs=$(echo "$pkgs" | tr ' ' '\n' | sort -u | tr '\n' ' ')
profile=
wanted=
[ "$builddeps" = nocheck ] && profile="-P nocheck"
[ "$builddeps" = all ] && wanted=mold

if ! command -v dpkg-query >/dev/null; then
    echo "deps.sh: no dpkg-query; carrying on. Debian would need the Build-Depends of debian/control${pkgs:+ and:$pkgs}"
    exit 0
fi
installed() { dpkg-query -W -f '${Status}' "$1" 2>/dev/null | grep -q '^install ok installed$'; }
# The wanted packages the release has, by the apt lists: called again once
# they are updated (a fresh machine's may be empty).
want() {
    for p in $wanted; do
        installed "$p" || ! apt-cache show "$p" >/dev/null 2>&1 || missing="$missing $p"
    done
}
missing=
for p in $pkgs; do
    installed "$p" || missing="$missing $p"
done
want
unmet=
if [ -n "$builddeps" ]; then
    # shellcheck disable=SC2086
    (cd "$top" && dpkg-checkbuilddeps $profile) >/dev/null 2>&1 || unmet=yes
fi
if [ -n "$missing$unmet" ] && [ "$(id -u)" -ne 0 ]; then
    echo "deps.sh: missing packages; as root, run:" >&2
    [ -z "$unmet" ] || echo "  apt-get update && apt-get build-dep -y --no-remove $profile $(cd "$top" && pwd)" >&2
    [ -z "$missing" ] || echo "  apt-get update && apt-get install -y --no-remove --no-install-recommends$missing" >&2
    exit 1
fi
if [ -n "$missing$unmet" ]; then
    echo "deps.sh: installing${unmet:+ the Build-Depends${profile:+ ($profile)}}$missing"
    # Wait for a dpkg lock that another apt holds, and never remove an
    # installed package to make room: apt stops and names the conflict.
    apt="apt-get -o DPkg::Lock::Timeout=900 -y -qq --no-remove"
    # apt-get update does not wait for the lists' lock: retry while it is held.
    tries=0
    until out=$(apt-get -qq update 2>&1); do
        case $out in *"Could not get lock"*) ;; *) echo "$out" >&2; exit 1 ;; esac
        [ $((tries += 1)) -le 180 ] || { echo "$out" >&2; exit 1; }
        [ "$tries" -gt 1 ] || echo "deps.sh: waiting for another apt to release its lock" >&2
        sleep 5
    done
    missing=
    for p in $pkgs; do
        installed "$p" || missing="$missing $p"
    done
    want
    # shellcheck disable=SC2086
    [ -z "$unmet" ] || (cd "$top" && DEBIAN_FRONTEND=noninteractive $apt build-dep $profile ./)
    # shellcheck disable=SC2086
    [ -z "$missing" ] || DEBIAN_FRONTEND=noninteractive $apt install --no-install-recommends $missing
fi

