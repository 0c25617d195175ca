#!/bin/sh
# make package: the Debian packages, built and checked by Debian's own
# tools, into build/packages. Everything else links here.
# - The source package: an orig tarball of the tree (without debian/,
#   build/ or .git) made here with tar and gzip -n, then debian/ and the
#   .dsc by dpkg-source.
# - sbuild, in unshare mode, builds it natively in the machine's release,
#   with the suite (dh_auto_test). sbuild itself then runs lintian
#   (pedantic, failing on any tag) and autopkgtest (debian/tests, on a
#   minbase testbed through autopkgtest's unshare server).
# - sbuild builds it again as a binNMU (+b1), then runs piuparts: install,
#   upgrade from the first build's packages, purge. Then as an NMU (.1) and a
#   stable update (+deb12u1), and natively in bullseye (CMake 3.18, GCC 10,
#   GoogleTest 1.10), each with the suite.
# - sbuild cross-builds it for every architecture named, with the cross
#   profile, in the release its row of tools/architectures.txt names, and
#   lintian checks each.
# - blhc checks the first build's log: every compile and link carried
#   Debian's flags.
# - Every package of every architecture installs beside the others
#   (release/coinstall.sh).
# A build that skips a test of the suite names it in its summary line; a
# skip that the build is not known to make fails (sbuild, below). The roots come from
# tools/roots.sh. As root, the unshare mode's subordinate ids are set up
# here when missing; otherwise this script says what is missing.
# Written by hand, because no tool does it: the Debian version variants
# (dch), the trixie root for a cross build (this sbuild cannot resolve cross
# Build-Depends in a newer release), the first build as the upgrade's
# repository, blhc, the summary of skips, and the co-installation.
# usage: package.sh [--native-only] DEBIAN_ARCH...
#   The machine's own architecture is always built. --native-only builds the
#   source package and that one build alone, with the suite and lintian.
set -eu
only_native=
[ "${1:-}" != --native-only ] || { only_native=yes; shift; }
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/roots.sh"
out=$top/build/packages
native=$(dpkg --print-architecture)

command -v newuidmap >/dev/null || { echo "package.sh: sbuild's unshare mode needs the uidmap package" >&2; exit 1; }
for f in /etc/subuid /etc/subgid; do
    grep -q "^$(id -un):" "$f" 2>/dev/null && continue
    [ "$(id -u)" -eq 0 ] || { echo "package.sh: sbuild's unshare mode needs a range of ids for $(id -un) in $f" >&2; exit 1; }
    echo "package.sh: $f: root:100000:65536, the ids sbuild's unshare mode maps root onto"
    echo "root:100000:65536" >>"$f"
done

# sbuild, autopkgtest and piuparts take paths as words (a sources.list line
# cannot quote a space): everything is built in a folder without spaces and
# copied to build/packages at the end.
work=$(mktemp -d "${TMPDIR:-/tmp}/libtesk-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$out" && mkdir -p "$out/logs" "$work/source"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}
dist=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Distribution)
tree=$work/source/libtesk-utils-$upstream
mkdir "$tree"
tar -C "$top" --exclude=./build --exclude=./.git --exclude=./debian -cf - . | tar -C "$tree" -xf -
tar -C "$work/source" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$(dpkg-parsechangelog -l "$top/debian/changelog" -S Timestamp)" -cf - "libtesk-utils-$upstream" |
    gzip -9n >"$work/source/libtesk-utils_$upstream.orig.tar.gz"
cp -R "$top/debian" "$tree/"
(cd "$work/source" && dpkg-source --build "libtesk-utils-$upstream" >/dev/null)
dsc=$work/source/libtesk-utils_$version.dsc

# lintian runs unless --no-run-lintian is given; lintian, autopkgtest and
# piuparts must pass. They run as root already. sbuild clears PATH for the
# tools it runs on the host, and piuparts runs chroot from /usr/sbin.
lintian_opts="--pedantic -I --fail-on error,warning,info,pedantic"
cat >"$work/sbuildrc" <<EOF
\$run_lintian = 1;
\$lintian_opts = [qw($lintian_opts)];
\$lintian_require_success = 1;
\$autopkgtest_root_args = '';
\$autopkgtest_require_success = 1;
\$piuparts_root_args = ['env', 'PATH=/usr/sbin:/usr/bin:/sbin:/bin'];
\$piuparts_require_success = 1;
1;
EOF

# sbuild NAME DSC ROOT OPTION...: the packages go to the work folder, the
# log to build/packages/logs/NAME.log; one summary line, which names the
# tests ctest skipped ("did not run"). Each build skips exactly the tests
# it is known to: bullseye's abi alone (its abidw 1.8 compares no types),
# and none in the machine's release; a skip that comes or goes fails.
sbuild() {
    _name=$1 _log=$out/logs/$1.log _dsc=$2 _root=$3
    shift 3
    SBUILD_CONFIG=$work/sbuildrc command sbuild --chroot-mode=unshare --chroot="$_root" --nolog \
        --no-clean-source --build-dir="$work" "$@" "$_dsc" >"$_log" 2>&1 ||
        { tail -n 80 "$_log"; echo "package.sh: sbuild failed: $*" >&2; exit 1; }
    _skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$_log" | paste -sd ' ' -)
    awk '/^\| Summary/ {on = 1} on && /^(Version|Host Architecture|Build-Time|Lintian|Autopkgtest|Piuparts|Status):/' "$_log" |
        tr '\n' ' ' && echo "Skipped: ${_skipped:-none}"
    case $_name in bullseye) _known=abi ;; *) _known= ;; esac
    [ "$_skipped" = "$_known" ] ||
        { echo "package.sh: the $_name build skipped ${_skipped:-none}, not ${_known:-none}" >&2; exit 1; }
}

root "$release-$native.tar" "$release" --variant=buildd
buildd=$root
if [ -n "$only_native" ]; then
    echo "== $native: native, with the suite"
    sbuild native "$dsc" "$buildd" --dist="$dist"
else
    root "$release-minbase-$native.tar.gz" "$release" --variant=minbase
    minbase=$work/minbase.tar.gz
    ln -s "$root" "$minbase"
    echo "== $native: native, with the suite, then autopkgtest"
    sbuild native "$dsc" "$buildd" --dist="$dist" --run-autopkgtest --autopkgtest-opt=-U \
        --autopkgtest-opt=-- --autopkgtest-opt=unshare --autopkgtest-opt=--tarball --autopkgtest-opt="$minbase"
fi
# The build's part of the log: autopkgtest's builds after it are not the
# package's.
echo "== blhc on its log"
sed '/^| Post Build /,$d' "$out/logs/native.log" >"$work/build.log"
blhc "$work/build.log"
rm "$work/build.log"
if [ -n "$only_native" ]; then
    rm "$work/sbuildrc" && cp -R "$work/." "$out/"
    exit 0
fi

# Debian's own versions of the same source, each with the suite. Their
# packages are the first build's but for the version: lintian has seen them.
mkdir "$work/first"
# shellcheck disable=SC2046
(cd "$work" && cp $(dcmd --deb "libtesk-utils_${version}_$native.changes") first/ &&
    cd first && dpkg-scanpackages . >Packages 2>/dev/null)
echo "== $native: a binNMU, with the suite, then piuparts"
sbuild binnmu "$dsc" "$buildd" --dist="$dist" --no-run-lintian \
    --binNMU=1 --make-binNMU="Rebuild, to test a binNMU." \
    --maintainer="The libtesk_utils developers <libtesk-utils@users.noreply.example.org>" \
    --run-piuparts --piuparts-opt="--basetgz=$minbase" --piuparts-opt="--distribution=$release" \
    --piuparts-opt="--mirror=$archive" --piuparts-opt="--bindmount=$work/first" \
    --piuparts-opt="--extra-repo=deb [trusted=yes] file://$work/first ./"
for name in nmu1 deb12u1; do
    copy=$work/source/$name/libtesk-utils-$upstream
    mkdir -p "$copy" && cp -R "$tree/." "$copy/" && cp "$work/source/libtesk-utils_$upstream.orig.tar.gz" "$work/source/$name/"
    case $name in
    nmu1) (cd "$copy" && DEBEMAIL=nmu@example.org DEBFULLNAME="An NMU" \
        dch --nmu --distribution "$dist" "Non-maintainer upload, to test one.") ;;
    deb12u1) (cd "$copy" && DEBEMAIL=stable@example.org DEBFULLNAME="A stable update" \
        dch --newversion "$version+deb12u1" --distribution "$release" --force-distribution "Stable update, to test one.") ;;
    esac
    (cd "$work/source/$name" && dpkg-source --build "libtesk-utils-$upstream" >/dev/null)
    v=$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)
    echo "== $native: $v, with the suite"
    sbuild "$name" "$work/source/$name/libtesk-utils_$v.dsc" "$buildd" \
        --dist="$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Distribution)" --no-run-lintian
    done

# The oldest toolchain users build with: Debian 11's. Its packages have the
# same names as bookworm's: they stay apart.
root "bullseye-$native.tar" bullseye --variant=buildd
echo "== $native: bullseye, with the suite"
mkdir -p "$work/bullseye"
sbuild bullseye "$dsc" "$root" --dist="$dist" --build-dir="$work/bullseye" --no-run-lintian \
    --resolve-alternatives

for arch in "$@"; do
    [ "$arch" != "$native" ] || continue
    suite=$(sh "$top/tools/arch.sh" release "$arch") ||
        { echo "package.sh: no architecture $arch in architectures.txt" >&2; exit 2; }
    echo "== $arch: cross-built in $suite"
    if [ "$suite" = "$release" ]; then
        sbuild "$arch" "$dsc" "$buildd" --dist="$dist" --host="$arch" --profiles=cross
    else
        # This sbuild cannot resolve cross Build-Depends in a newer root: that
        # root holds them already, and the null resolver installs nothing,
        # lintian neither, which runs here instead.
        root "$suite-$native-$arch.tar" "$suite" --variant=buildd --architectures="$native,$arch" \
            --include="crossbuild-essential-$arch,libc6-dev:$arch,debhelper,cmake"
        DEB_BUILD_OPTIONS=nocheck sbuild "$arch" "$dsc" "$root" --dist="$dist" --host="$arch" \
            --profiles=cross,nocheck --build-dep-resolver=null --no-run-lintian
        # shellcheck disable=SC2086
        lintian $lintian_opts "$work/libtesk-utils_${version}_$arch.changes"
    fi
done

echo "== every package installed beside the others"
sh "$top/release/coinstall.sh" "$work"/*_"$version"_*.deb
rm -rf "$work/first" "$work/sbuildrc" "$minbase"
cp -R "$work/." "$out/"
ls "$out"
