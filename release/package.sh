#!/bin/sh
# The Debian packages, built and checked by Debian's own tools, into
# build/packages:
# - the source package: an orig tarball of the tree (without debian/, build/
#   or .git) and debian/, by dpkg-source;
# - sbuild in unshare mode builds it natively in bookworm with the suite;
#   again as a binNMU (+b1), an NMU (.1) and a stable update (+deb12u1), each
#   with the suite; natively in bullseye (CMake 3.18, GCC 10, GoogleTest
#   1.10) with the suite; and cross for every architecture named, with the
#   cross profile, in the first release that has it (architectures.txt).
#   lintian checks the first native build and every cross build, pedantic,
#   and fails on what it reports; blhc checks the first build's log;
# - autopkgtest runs debian/tests against the native packages on a minbase
#   testbed, through its unshare server;
# - piuparts installs the packages, upgrades to them from the first build
#   (the binNMU's packages over the plain ones) and purges them;
# - every package of every architecture installs beside the others.
# Each root is a tarball that mmdebstrap makes once, in build/tarballs (or
# LIBTESK_TARBALLS), from the machine's apt sources. As root, unshare mode
# needs uidmap and a range of subordinate ids for root; this script says
# what is missing and stops.
# usage: package.sh [--native-only] DEBIAN_ARCH...
#   The machine's own architecture is always built. --native-only builds the
#   source package and that one build alone, with the suite and lintian.
set -eu
only_native=
[ "${1:-}" != --native-only ] || { only_native=yes; shift; }
top=$(cd "$(dirname "$0")/.." && pwd)
out=$top/build/packages tarballs=${LIBTESK_TARBALLS:-$top/build/tarballs}
native=$(dpkg --print-architecture)
machine=$(. /etc/os-release && echo "$VERSION_CODENAME")

missing=
command -v newuidmap >/dev/null || missing="$missing; the uidmap package"
if [ "$(id -u)" -eq 0 ]; then
    for f in /etc/subuid /etc/subgid; do
        grep -q '^root:' "$f" 2>/dev/null || missing="$missing; a line root:100000:65536 in $f"
    done
fi
[ -z "$missing" ] || { echo "package.sh: sbuild's unshare mode needs${missing#;}" >&2; exit 1; }
# The Debian archive the machine's apt sources name: other releases' roots
# and piuparts come from it.
archive=$(apt-get indextargets --format '$(REPO_URI)' | grep -m1 '/debian/$') ||
    { echo "package.sh: the machine's apt sources name no Debian archive" >&2; exit 1; }

# A root of SUITE as a tarball: the machine's release from the machine's own
# sources, another from the Debian archive those sources name.
tarball() { # FILE SUITE [MMDEBSTRAP_OPTION...]
    name=$1 suite=$2
    shift 2
    [ -e "$tarballs/$name" ] && return 0
    mkdir -p "$tarballs"
    if [ "$suite" = "$machine" ]; then
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [ -s "$f" ] && set -- "$@" "$f"
        done
    else
        set -- "$@" "deb $archive $suite main"
    fi
    echo "== mmdebstrap: $name"
    mmdebstrap --quiet --skip=output/dev "$suite" "$tarballs/tmp.$name" "$@"
    mv "$tarballs/tmp.$name" "$tarballs/$name"
}

rm -rf "$out" && mkdir -p "$out/source"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}
tree=$out/source/libtesk-utils-$upstream
mkdir "$tree"
tar -C "$top" --exclude=./build --exclude=./.git --exclude=./debian -cf - . | tar -C "$tree" -xf -
tar -C "$out/source" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$(dpkg-parsechangelog -l "$top/debian/changelog" -S Timestamp)" -cf - "libtesk-utils-$upstream" |
    gzip -9n >"$out/source/libtesk-utils_$upstream.orig.tar.gz"
cp -R "$top/debian" "$tree/"
(cd "$out/source" && dpkg-source --build "libtesk-utils-$upstream" >/dev/null)

# sbuild NAME DSC TARBALL OPTION...: the .changes it makes go to
# build/packages, its log to build/packages/logs/NAME.log. Lintian runs unless --no-run-lintian is
# given, and must pass.
lintian="--pedantic -I --fail-on error,warning,info,pedantic"
printf '$run_lintian = 1;\n$lintian_require_success = 1;\n$lintian_opts = [qw(%s)];\n1;\n' "$lintian" >"$out/sbuildrc"
mkdir -p "$out/logs"
sbuild() { # NAME DSC TARBALL OPTION...
    log=$out/logs/$1.log job=$2 root=$tarballs/$3
    shift 3
    SBUILD_CONFIG=$out/sbuildrc command sbuild --chroot-mode=unshare --chroot="$root" --nolog \
        --no-clean-source --build-dir="$out" --no-run-piuparts --no-run-autopkgtest \
        "$@" "$job" >"$log" 2>&1 || { tail -n 80 "$log"; echo "package.sh: sbuild failed: $*" >&2; exit 1; }
    awk '/^\| Summary/ {on = 1} on && /^(Version|Host Architecture|Build-Time|Lintian|Status):/' "$log" |
        tr '\n' ' ' && echo
}

dsc=$out/source/libtesk-utils_$version.dsc
# The distribution a build's changes name is its changelog's; the root is
# the tarball given.
dist=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Distribution)
tarball "$machine-$native.tar" "$machine" --variant=buildd
echo "== $native: native, with the suite"
sbuild native "$dsc" "$machine-$native.tar" --dist="$dist"
# Every compiler and linker line of the build carries Debian's flags.
echo "== blhc on its log"
blhc "$log"
[ -z "$only_native" ] || exit 0

# Debian's own versions of the same source, each with the suite: a binNMU,
# an NMU and a stable update. Their packages are the same as the first
# build's but for the version: lintian has seen them.
echo "== $native: a binNMU, with the suite"
sbuild binnmu "$dsc" "$machine-$native.tar" --dist="$dist" --binNMU=1 --make-binNMU="Rebuild, to test a binNMU." --no-run-lintian \
    --maintainer="The libtesk_utils developers <libtesk-utils@users.noreply.example.org>"
for name in nmu1 deb12u1; do
    copy=$out/source/$name/libtesk-utils-$upstream
    mkdir -p "$copy" && cp -R "$tree/." "$copy/" && cp "$out/source/libtesk-utils_$upstream.orig.tar.gz" "$out/source/$name/"
    case $name in
    nmu1) (cd "$copy" && DEBEMAIL=nmu@example.org DEBFULLNAME="An NMU" \
        dch --nmu --distribution "$dist" "Non-maintainer upload, to test one.") ;;
    deb12u1) (cd "$copy" && DEBEMAIL=stable@example.org DEBFULLNAME="A stable update" \
        dch --newversion "$version+deb12u1" --distribution "$machine" --force-distribution "Stable update, to test one.") ;;
    esac
    (cd "$out/source/$name" && dpkg-source --build "libtesk-utils-$upstream" >/dev/null)
    v=$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)
    echo "== $native: $v, with the suite"
    sbuild "$name" "$out/source/$name/libtesk-utils_$v.dsc" "$machine-$native.tar" \
        --dist="$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Distribution)" --no-run-lintian
done

# The oldest toolchain users build with: Debian 11's.
# Its packages have the same names as bookworm's: they stay apart.
tarball "bullseye-$native.tar" bullseye --variant=buildd
echo "== $native: bullseye, with the suite"
mkdir -p "$out/bullseye"
sbuild bullseye "$dsc" "bullseye-$native.tar" --dist="$dist" --build-dir="$out/bullseye" --no-run-lintian

for arch in "$@"; do
    [ "$arch" != "$native" ] || continue
    release=$(sh "$top/tools/arch.sh" release "$arch") ||
        { echo "package.sh: no architecture $arch in architectures.txt" >&2; exit 2; }
    echo "== $arch: cross-built in $release"
    if [ "$release" = "$machine" ]; then
        sbuild "$arch" "$dsc" "$machine-$native.tar" --dist="$dist" --host="$arch" --profiles=cross
    else
        # This release's sbuild cannot resolve cross Build-Depends in a newer
        # root: that root already holds them, and the null resolver installs
        # nothing, lintian neither, which runs here instead.
        tarball "$release-$native-$arch.tar" "$release" --variant=buildd --architectures="$native,$arch" \
            --include="crossbuild-essential-$arch,libc6-dev:$arch,debhelper,cmake"
        DEB_BUILD_OPTIONS=nocheck sbuild "$arch" "$dsc" "$release-$native-$arch.tar" --dist="$dist" --host="$arch" \
            --profiles=cross,nocheck --build-dep-resolver=null --no-run-lintian
        # shellcheck disable=SC2086
        lintian $lintian "$out/libtesk-utils_${version}_$arch.changes"
    fi
done

# A sources.list line cannot quote a path with spaces, and autopkgtest
# takes its packages as words: both work from a folder without spaces.
tarball "$machine-minbase-$native.tar.gz" "$machine" --variant=minbase
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$tarballs/$machine-minbase-$native.tar.gz" "$work/minbase.tar.gz"
mkdir "$work/first" "$work/binnmu"
# shellcheck disable=SC2046
(cd "$out" && cp $(dcmd --deb "libtesk-utils_${version}_$native.changes") "$work/first/" &&
    dcmd cp "libtesk-utils_$version+b1_$native.changes" "$work/binnmu/")
(cd "$out/source" && dcmd cp "libtesk-utils_$version.dsc" "$work/")

echo "== autopkgtest on a minbase testbed"
autopkgtest -U "$work/libtesk-utils_$version.dsc" "$work"/first/*.deb -- unshare --tarball "$work/minbase.tar.gz"

echo "== piuparts: install, upgrade from $version to the binNMU, purge"
(cd "$work/first" && dpkg-scanpackages . >Packages 2>/dev/null)
piuparts --basetgz="$work/minbase.tar.gz" --distribution="$machine" --mirror="$archive" \
    --bindmount="$work/first" --extra-repo="deb [trusted=yes] file://$work/first ./" \
    "$work/binnmu/libtesk-utils_$version+b1_$native.changes"

echo "== every package installed beside the others"
sh "$top/release/coinstall.sh" "$out"/*_"$version"_*.deb
ls "$out"
