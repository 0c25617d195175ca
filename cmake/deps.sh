#!/bin/sh
# Installs the Debian packages that the named make targets need, and only
# those that are missing. As root it runs apt-get; otherwise it prints the
# exact line to run and stops. With everything present it needs no root.
# usage: deps.sh GROUP...   (build suite test cross clang sanitize memcheck
#                            fuzz bench bench-docs package reproducible)
# suite is what building the test programs needs, test what running them does.
set -eu

pkgs="make cmake g++ binutils pkg-config"
roots=
for target in "$@"; do
    case $target in
    build) ;;
    suite) pkgs="$pkgs googletest android-liblog-dev android-liblog" ;;
    test) pkgs="$pkgs dpkg-dev zipalign abigail-tools man-db" ;;
    cross)
        # Debian's cross GCC for every architecture but this machine's own.
        for triple in $(sed -n 's/^set(LIBTESK_ARCH_\([^ ]*\) .*/\1/p' "$(dirname "$0")/architectures.cmake"); do
            [ "$(gcc -dumpmachine)" = "$triple" ] && continue
            pkgs="$pkgs g++-$(echo "$triple" | tr _ -)"
            case $triple in aarch64-*) roots="$roots arm64" ;; arm-*) roots="$roots armhf" ;; esac
        done
        pkgs="$pkgs qemu-user" ;;
    clang) pkgs="$pkgs clang" ;;
    sanitize) ;;
    memcheck) pkgs="$pkgs valgrind" ;;
    fuzz) pkgs="$pkgs clang libclang-rt-dev" ;;
    bench) pkgs="$pkgs libbenchmark-dev android-liblog valgrind python3" ;;
    bench-docs) pkgs="$pkgs gnuplot-nox" ;;
    package) pkgs="$pkgs lintian" ;;
    reproducible) pkgs="$pkgs git faketime diffoscope-minimal" ;;
    *) echo "deps.sh: unknown group $target" >&2; exit 2 ;;
    esac
done

missing=
for p in $(echo "$pkgs" | tr ' ' '\n' | sort -u); do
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
# qemu: a root of that architecture's packages, fetched once (no root needed).
case " $* " in *" test "*)
    for arch in $roots; do
        sh "$(dirname "$0")/debroot.sh" "$arch" "build/debroots/$arch" zipalign
    done ;;
esac
