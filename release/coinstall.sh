#!/bin/sh
# The runtime and development packages of every architecture install side
# by side (Multi-Arch: same, identical shared files), into a private dpkg
# root: the machine's dpkg database is not touched. By hand, since piuparts
# installs the packages of one architecture, and no Debian tool checks
# several side by side.
# usage: coinstall.sh DEB...
set -eu
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: > "$root/var/lib/dpkg/status"
for deb in "$@"; do
    dpkg --root="$root" --add-architecture "$(dpkg-deb -f "$deb" Architecture)"
done
# libc6 is not in the empty root: only this package's own files are checked.
dpkg --root="$root" --force-depends --force-not-root -i "$@" >/dev/null 2>&1 ||
    dpkg --root="$root" --force-depends --force-not-root -i "$@"
installed=$(dpkg --root="$root" -l 'libtesk-utils*' | awk '/^ii/ {print $2}')
echo "$installed" | sed 's/^/ok   installed /'
[ "$(echo "$installed" | wc -l)" -eq $# ] || { echo "FAIL: $# packages given, not all installed"; exit 1; }
