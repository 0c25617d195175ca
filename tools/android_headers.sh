#!/bin/sh
# Android's log headers of a Debian release, for checks against others than
# the installed ones: the release's android-liblog-dev, fetched through
# tools/fetch.sh into the cache folder (tools/cache.sh) and unpacked there
# once, beside it; nothing is installed. Prints Android's include folder,
# the one that holds log/ (usr/include/android of the package).
# usage: android_headers.sh SUITE   (bullseye, bookworm, trixie...)
set -eu
[ $# -eq 1 ] || { echo "usage: android_headers.sh SUITE" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/cache.sh
. "$here/cache.sh"
suite=$1
deb=$(sh "$here/fetch.sh" "$libtesk_cache" "$suite" deb android-liblog-dev)
root=$libtesk_cache/$suite/unpacked/$(basename "$deb" .deb)
if [ ! -d "$root" ]; then
    # Unpacked aside and then moved: an interrupted run leaves no half tree.
    rm -rf "$root.new"
    mkdir -p "$root.new"
    dpkg-deb -x "$deb" "$root.new"
    mv "$root.new" "$root"
fi
[ -f "$root/usr/include/android/log/log.h" ] ||
    { echo "android_headers.sh: no usr/include/android/log/log.h in $deb" >&2; exit 1; }
echo "$root/usr/include/android"
