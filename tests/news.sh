#!/bin/sh
# NEWS.md, the Debian changelog and the project agree on the newest
# release: its version and its date.
# usage: news.sh SOURCE_DIR PROJECT_VERSION
set -eu
src=$1 version=$2
news=$(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$src/NEWS.md" | head -n1)
changelog=$src/cmake/debian/changelog
deb_version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$changelog")
deb_date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n1)" +%F)
echo "NEWS.md: $news; changelog: $deb_version $deb_date; project: $version"
[ "$news" = "$deb_version $deb_date" ] && [ "$deb_version" = "$version" ]
