#!/bin/sh
# Builds the libraries and Debian packages of the last commit (or of a
# release tarball's tree) twice, in two fresh copies under different
# conditions (folder, one with a space; time and date; user; umask; TZ;
# locale), and compares every byte; the first copy also builds the library
# with plain CMake into a folder outside the tree, which must match the
# host preset's. A difference is shown by diffoscope and fails.
# usage: reproducible.sh BUILD...   (presets, e.g. host aarch64 armhf riscv64)
set -eu
if [ "${1:-}" = --build ]; then # in a copy: the libraries and packages, without the suite
    shift
    for b in "$@"; do
        cmake --preset "$b" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF >/dev/null
        cmake --build --preset "$b" >/dev/null
        cpack --preset "$b" >/dev/null
    done
    exit 0
fi
src=$(cd "$(dirname "$0")/.." && pwd -P)
# Under /tmp, where another user can reach it whatever folder the tree is in.
work=$(mktemp -d "${TMPDIR:-/tmp}/libtesk-reproducible.XXXXXX")
chmod 755 "$work"
one=$work/first
two="$work/second checkout"
copy() { # a clone of the last commit, or of the tree as it stands without .git
    if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$src" ]; then
        git clone -q "$src" "$1"
    else
        mkdir "$1" && tar -C "$src" --exclude=./build -cf - . | tar -C "$1" -xf -
    fi
}
copy "$one"
copy "$two"

echo "== first: $one (umask 022, TZ=UTC, LC_ALL=C.UTF-8, $(id -un), now)"
(cd "$one" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 sh cmake/reproducible.sh --build "$@")
echo "== plain: cmake -S $one -B $work/plain build (no preset, out of tree)"
cmake -S "$one" -B "$work/plain build" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF -DLIBTESK_PACKAGE=OFF >/dev/null
cmake --build "$work/plain build" >/dev/null

# The second: another user where we can switch, a tighter umask, another
# zone and locale, and a clock 400 days ahead.
as=
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$two"
    as="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
fi
echo "== second: $two (umask 027, TZ=Pacific/Auckland, LC_ALL=POSIX, ${as:+nobody, }clock 400 days on)"
# shellcheck disable=SC2086
(cd "$two" && umask 027 && env HOME="$two" TZ=Pacific/Auckland LC_ALL=POSIX \
    $as faketime -f "+400d" sh cmake/reproducible.sh --build "$@")

fails=0
compare() { # LABEL FIRST SECOND
    if cmp -s "$2" "$3"; then
        echo "same      $1"
    else
        echo "DIFFERENT $1"
        diffoscope --text - "$2" "$3" || true
        fails=$((fails + 1))
    fi
}
for f in $(cd "$one" && ls build/packages/*.deb build/*/src/libtesk_utils.so); do
    compare "$f" "$one/$f" "$two/$f"
done
compare "src/libtesk_utils.so (plain CMake, out of tree)" \
    "$work/plain build/src/libtesk_utils.so" "$two/build/host/src/libtesk_utils.so"
echo "reproducible: $fails of the artefacts differ"
[ "$fails" -eq 0 ] && rm -rf "$work"
exit "$fails"
