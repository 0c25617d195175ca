#!/bin/sh
# Builds the libraries and Debian packages of the last commit twice, in two
# fresh clones under different conditions (folder, one with a space; time
# and date; user; umask; TZ; locale), and compares every byte. A difference
# is shown by diffoscope and fails.
# usage: reproducible.sh BUILD...   (presets, e.g. host aarch64 armhf riscv64)
set -eu
if [ "${1:-}" = --build ]; then # in a clone: the libraries and packages, without the suite
    shift
    for b in "$@"; do
        cmake --preset "$b" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF >/dev/null
        cmake --build --preset "$b" >/dev/null
        cpack --preset "$b" >/dev/null
    done
    exit 0
fi
src=$(git rev-parse --show-toplevel)
# Under /tmp, where another user can reach it whatever folder the tree is in.
work=$(mktemp -d "${TMPDIR:-/tmp}/libtesk-reproducible.XXXXXX")
chmod 755 "$work"
one=$work/first
two="$work/second checkout"
git clone -q "$src" "$one"
git clone -q "$src" "$two"
export SOURCE_DATE_EPOCH="$(git -C "$src" log -1 --format=%ct)"

echo "== first: $one (umask 022, TZ=UTC, LC_ALL=C.UTF-8, $(id -un), now)"
(cd "$one" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 sh cmake/reproducible.sh --build "$@")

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
for f in $(cd "$one" && ls build/packages/*.deb build/*/src/libtesk_utils.so); do
    if cmp -s "$one/$f" "$two/$f"; then
        echo "same      $f"
    else
        echo "DIFFERENT $f"
        diffoscope --text - "$one/$f" "$two/$f" || true
        fails=$((fails + 1))
    fi
done
echo "reproducible: $fails of the artefacts differ"
[ "$fails" -eq 0 ] && rm -rf "$work"
exit "$fails"
