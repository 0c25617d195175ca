#!/bin/sh
# Assembles a root of Debian's own packages of another architecture, for
# running real Android tools under qemu-user: the packages and their
# dependencies are fetched through a private apt configuration (its own
# lists, architecture and download folder) and unpacked with dpkg-deb.
# The machine's dpkg and apt state are not touched.
# usage: [SUITE=bullseye] debroot.sh DEBIAN_ARCH FOLDER PACKAGE...
#   (the root is FOLDER/root; SUITE: another Debian release from the
#   machine's own mirror, instead of the machine's sources)
set -eu
arch=$1 dir=$2
shift 2
[ -e "$dir/root/.complete" ] && exit 0

mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/root"
dir=$(cd "$dir" && pwd) # apt takes folders as absolute paths
: > "$dir/status"
if [ -n "${SUITE:-}" ]; then
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 2>/dev/null | grep -m1 '/debian/$' || echo http://deb.debian.org/debian/)
    echo "deb $mirror $SUITE main" > "$dir/sources.list"
fi
apt_private() {
    [ -z "${SUITE:-}" ] ||
        set -- -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent "$@"
    apt-get -q -o Debug::NoLocking=1 -o APT::Architecture="$arch" -o APT::Architectures::="$arch" \
        -o Dir::State::Lists="$dir/lists" -o Dir::State::status="$dir/status" \
        -o Dir::Cache="$dir" -o Dir::Cache::archives="$dir/archives" "$@"
}
echo "debroot.sh: fetching $* for $arch${SUITE:+ ($SUITE)} into $dir"
apt_private update >/dev/null
apt_private -y --no-install-recommends --download-only install "$@" >/dev/null
for deb in "$dir"/archives/*.deb; do
    dpkg-deb -x "$deb" "$dir/root"
done
# Under qemu-user, armhf's loader does not follow a program's RUNPATH into
# Android's library folder; links in the multiarch folder serve every
# architecture alike. An empty cache keeps the host's ld.so.cache out.
for lib in "$dir"/root/usr/lib/*/android/*.so.*; do
    ln -sf "android/${lib##*/}" "${lib%/android/*}/${lib##*/}"
done
mkdir -p "$dir/root/etc"
: > "$dir/root/etc/ld.so.cache"
touch "$dir/root/.complete"
