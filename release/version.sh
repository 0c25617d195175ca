#!/bin/sh
# The release act: one version and date everywhere a release names them,
# as release/news.sh then holds them to agree. The project's VERSION, a new
# debian/changelog entry (UNRELEASED: dch -r marks it at upload), the manual
# pages' .TH lines, the Yocto recipe's file name and the Buildroot
# package's version, and NEWS.md's heading (an empty entry, to be written).
# Then news.sh runs on the tree. The tarball's hashes come after it is
# published (recipes/README.md).
# usage: version.sh VERSION [DATE] [SOURCE_DIR]   (DATE: YYYY-MM-DD, today by default)
set -eu
[ $# -ge 1 ] || { echo "usage: version.sh VERSION [DATE] [SOURCE_DIR]" >&2; exit 2; }
version=$1 date=${2:-$(date -u +%F)} src=${3:-$(dirname "$0")/..}
echo "$version" | grep -Eqx '[0-9]+\.[0-9]+\.[0-9]+' || { echo "version.sh: $version is not X.Y.Z" >&2; exit 2; }
stamp=$(date -u -R -d "$date") || exit 2
changelog=$src/debian/changelog
old=$(sed -n 's/^project(libtesk_utils VERSION \([^ ]*\) .*/\1/p' "$src/CMakeLists.txt")
[ "$old" != "$version" ] || { echo "version.sh: the project is at $version already" >&2; exit 1; }

sed -i "s/^project(libtesk_utils VERSION [^ ]* /project(libtesk_utils VERSION $version /" "$src/CMakeLists.txt"
# The maintainer line of the newest entry signs the new one.
maintainer=$(sed -n 's/^ -- \(.*>\)  .*/\1/p' "$changelog" | head -n 1)
{
    printf 'libtesk-utils (%s-1) UNRELEASED; urgency=medium\n\n  * New upstream release.\n\n -- %s  %s\n\n' \
        "$version" "$maintainer" "$stamp"
    cat "$changelog"
} >"$changelog.new" && mv "$changelog.new" "$changelog"
for page in "$src"/docs/man/*.3; do
    sed -i "s/^\(\.TH [^ ]* [0-9]\) [0-9-]* \"libtesk_utils [^\"]*\"/\1 $date \"libtesk_utils $version\"/" "$page"
done
bb=$src/recipes/yocto/libtesk-utils_$old.bb
if git -C "$src" ls-files --error-unmatch "$bb" >/dev/null 2>&1; then
    git -C "$src" mv "$bb" "$src/recipes/yocto/libtesk-utils_$version.bb"
else
    mv "$bb" "$src/recipes/yocto/libtesk-utils_$version.bb"
fi
sed -i "s/^LIBTESK_UTILS_VERSION = .*/LIBTESK_UTILS_VERSION = $version/" \
    "$src/recipes/buildroot/libtesk-utils/libtesk-utils.mk"
# The Unreleased entry becomes the release's; without one, a new heading
# above the newest.
awk -v h="## $version ($date)" '/^## / && !done { if ($0 == "## Unreleased") { print h; done = 1; next }
    print h; print ""; done = 1 } { print }' "$src/NEWS.md" >"$src/NEWS.md.new" && mv "$src/NEWS.md.new" "$src/NEWS.md"

echo "version.sh: $old -> $version ($date); news.sh follows: its FAIL lines are the NEWS.md and changelog entries still to write"
sh "$(dirname "$0")/news.sh" "$src" "$version"
