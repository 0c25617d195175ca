#!/bin/sh
# Fetches Debian packages or source packages of any Debian release into a
# cache folder, through a private apt configuration of that folder's own
# (sources, lists, cache): the machine's apt files stay as they are, and
# nothing is installed. The release's lines come from the archive that the
# machine's own apt sources name; for the machine's own release, from those
# sources themselves (with their security and updates suites). A file
# already in the cache is not fetched again, so a rerun needs no network.
# Fetches into one cache wait for each other.
# usage: fetch.sh CACHE SUITE deb PACKAGE[=VERSION]...
#          the .deb files into CACHE/SUITE/debs (this machine's architecture,
#          or APT_ARCH's), one path a line on standard output
#        fetch.sh CACHE SUITE source PACKAGE[=VERSION]
#          the source package into CACHE/SUITE/source; the .dsc's path on
#          standard output
set -eu
[ $# -ge 4 ] || { echo "usage: fetch.sh CACHE SUITE deb|source PACKAGE..." >&2; exit 2; }
cache=$1 suite=$2 kind=$3
shift 3
mkdir -p "$cache" && cache=$(cd "$cache" && pwd)
# One fetch at a time: checks run side by side, and a release's first
# fetch makes its apt folder.
exec 9>"$cache/.fetch.lock"
flock 9
apt=$cache/$suite/apt
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

if [ ! -s "$apt/apt.conf" ]; then
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    if [ "$suite" = "$release" ]; then
        apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' |
            sort -u
    else
        archive=$(apt-get indextargets --format '$(REPO_URI)' | grep -m1 '/debian/$') ||
            { echo "fetch.sh: the machine's apt sources name no Debian archive" >&2; exit 1; }
        echo "$archive $suite main"
    fi | sed 's/^/deb /; p; s/^deb /deb-src /' >"$apt/sources.list.d/$suite.list"
    cat >"$apt/apt.conf.new" <<EOF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "$apt/sources.list.d";
Dir::State::Lists "$apt/lists";
Dir::State::Status "$apt/status";
Dir::Cache "$apt/cache";
APT::Sandbox::User "$(id -un)";
EOF
    : >"$apt/status"
    APT_CONFIG=$apt/apt.conf.new apt-get -qq update
    mv "$apt/apt.conf.new" "$apt/apt.conf"
fi
export APT_CONFIG="$apt/apt.conf"

case $kind in
deb)
    out=$cache/$suite/debs${APT_ARCH:+/$APT_ARCH}
    mkdir -p "$out"
    for pkg in "$@"; do
        # The file's name as the archive has it (an epoch's colon as %3a).
        file=$(apt-get ${APT_ARCH:+-o APT::Architecture=$APT_ARCH} --print-uris download "$pkg" |
            sed -n "s/^'[^']*' \([^ ]*\) .*/\1/p")
        [ -n "$file" ] || { echo "fetch.sh: no package $pkg in $suite" >&2; exit 1; }
        [ -s "$out/$file" ] ||
            (cd "$out" && apt-get -qq ${APT_ARCH:+-o APT::Architecture=$APT_ARCH} download "$pkg")
        echo "$out/$file"
    done ;;
source)
    [ $# -eq 1 ] || { echo "fetch.sh: one source package at a time" >&2; exit 2; }
    out=$cache/$suite/source
    mkdir -p "$out"
    # apt-get source names the .dsc it fetched; apt checks every file
    # against the archive's signed index.
    dsc=$(apt-get --print-uris source "$1" | sed -n "s/^'[^']*' \([^ ]*\.dsc\) .*/\1/p")
    [ -n "$dsc" ] || { echo "fetch.sh: no source $1 in $suite" >&2; exit 1; }
    [ -s "$out/$dsc" ] || (cd "$out" && apt-get -qq source --download-only "$1")
    echo "$out/$dsc" ;;
*) echo "fetch.sh: deb or source, not $kind" >&2; exit 2 ;;
esac
