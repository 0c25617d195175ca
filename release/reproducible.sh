#!/bin/sh
# Reproducibility, checked two ways, on a copy of the tree as it stands:
# - reprotest builds the Debian packages twice, varying everything it can
#   vary here: build path, environment, home, locale, time zone, umask,
#   clock, number of CPUs, kernel name, ASLR, exec path, host and domain
#   names, and file order (where FUSE exists); not the user (below).
# - what reprotest does not build: the plain CMake build of the shared
#   object, from two copies of the tree (one in a folder with a space),
#   out of the tree and in the tree's own build/, must give the same bytes.
# usage: reproducible.sh
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/libtesk-reproducible.XXXXXX")
chmod 755 "$work"
mkdir "$work/src"
tar -C "$top" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/src" -xf -

# user_group: reprotest switches users with "sudo -h localhost", which
# Debian 12's sudo refuses. fileordering needs FUSE for disorderfs.
vary=+all,-user_group
[ -e /dev/fuse ] || vary="$vary,-fileordering"
echo "== reprotest --vary=$vary"
(cd "$work/src" && reprotest --vary="$vary" --store-dir="$work/reprotest" \
    -c 'DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --no-sign -b -Pnocheck' . '../*.deb')

# reprotest builds in copies of its own: $work/src is still the pristine tree.
echo "== plain CMake: two copies of the tree, built out of the tree and in its own build/"
two="$work/second copy"
mkdir "$two" && tar -C "$work/src" -cf - . | tar -C "$two" -xf -
cmake -S "$work/src" -B "$work/plain build" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF >/dev/null
cmake --build "$work/plain build" >/dev/null
cmake -S "$two" -B "$two/build/plain" -DLIBTESK_TESTS=OFF -DLIBTESK_EXAMPLES=OFF >/dev/null
cmake --build "$two/build/plain" >/dev/null
a=$work/plain\ build/src/libtesk_utils.so b=$two/build/plain/src/libtesk_utils.so
if cmp "$a" "$b"; then
    echo "same      src/libtesk_utils.so (plain CMake, two trees, in and out of the tree)"
else
    diffoscope --text - "$a" "$b" || true
    exit 1
fi
rm -rf "$work"
echo "reproducible: the packages and the plain build are reproducible"
