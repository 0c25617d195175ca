#!/bin/sh
# The newest release's upstream version and date live in debian/changelog,
# in the entry that first packaged it; NEWS.md, the project's version, the
# manual pages' .TH lines and the recipes must agree with that entry
# (release/version.sh sets them all). Whatever Debian
# adds later (a revision, +b1 for a binNMU, .1 for an NMU, +deb12u1 for a
# stable update, an epoch) changes neither. The CMake version they promise
# is the declared minimum. A change to what ships after the release waits
# under NEWS.md's "## Unreleased".
# usage: news.sh SOURCE_DIR PROJECT_VERSION
set -eu
src=$1 version=$2
changelog=$src/debian/changelog
# "upstream date" of the oldest entry whose upstream version is the newest
# entry's; the upstream version is the Debian one without epoch or revision.
release=$(awk '
    /^[^ ]/ { v = $2; gsub(/[()]/, "", v); sub(/^[0-9]+:/, "", v); sub(/-[^-]*$/, "", v) }
    /^ -- / { sub(/.*>  /, ""); if (top == "") top = v; if (v == top) entry = v "|" $0 }
    END { print entry }' "$changelog")
deb_version=${release%%|*}
deb_date=$(date -u -d "${release#*|}" +%F)
echo "debian/changelog: upstream $deb_version, first packaged $deb_date"
. "$(dirname "$0")/../tests/harness.sh"
agree() { # WHAT FOUND
    check "$1 says $2" [ "$2" = "$deb_version $deb_date" ]
}
agree NEWS.md "$(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$src/NEWS.md" | head -n1)"
agree "the project's version" "$version $deb_date"
for page in "$src"/docs/man/*.3; do
    agree "${page##*/}" "$(sed -n 's/^\.TH [^ ]* [0-9] \([0-9-]*\) "libtesk_utils \([^"]*\)".*/\2 \1/p' "$page")"
done
# The recipes name the release by its version alone.
check "the Yocto recipe is named for $deb_version" test -f "$src/recipes/yocto/libtesk-utils_$deb_version.bb"
check "the Buildroot package is at $deb_version" \
    grep -qx "LIBTESK_UTILS_VERSION = $deb_version" "$src/recipes/buildroot/libtesk-utils/libtesk-utils.mk"
# The oldest CMake the documents and the Build-Depends promise is the one
# CMakeLists.txt declares (and the bullseye package build runs).
minimum=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9]*\.[0-9]*\).*/\1/p' "$src/CMakeLists.txt")
# NEWS.md's newest release's entry speaks for today; older entries stay as
# released.
newest=$(awk '/^## / {n += ($0 ~ /^## [0-9]/)} n == 1' "$src/NEWS.md")
check "README.md promises CMake $minimum" [ "$(grep -o 'CMake [0-9.]* or newer' "$src/README.md" | sort -u)" = "CMake $minimum or newer" ]
check "NEWS.md's newest entry promises CMake $minimum" [ "$(echo "$newest" | grep -o 'CMake [0-9.]* or newer' | sort -u)" = "CMake $minimum or newer" ]
check "debian/control asks for cmake (>= $minimum)" grep -q "cmake (>= $minimum)," "$src/debian/control"
# After a release, a change to what ships is told under NEWS.md's
# "## Unreleased", above the release's entry, until the next release. The
# release is the commit that last set the project's version; a tree
# without its own history (a tarball) has nothing to compare.
if [ "$(git -C "$src" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$src" && pwd -P)" ]; then
    released=$(git -C "$src" log -1 --format=%H -G '^project\(libtesk_utils VERSION' -- CMakeLists.txt)
    shipped="src include cmake CMakeLists.txt docs/man examples LICENSE debian :!debian/changelog"
    # shellcheck disable=SC2086
    if [ -n "$released" ] && ! git -C "$src" diff --quiet "$released" -- $shipped; then
        check "NEWS.md opens with Unreleased: what ships changed since ${released%"${released#???????}"}" \
            [ "$(grep -m1 '^## ' "$src/NEWS.md")" = "## Unreleased" ]
    else
        check "NEWS.md has no Unreleased entry: nothing that ships changed since the release" \
            eval '! grep -qx "## Unreleased" "$src/NEWS.md"'
    fi
fi
finish news
