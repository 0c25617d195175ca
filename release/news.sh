#!/bin/sh
# The newest release's version and date live in debian/changelog; NEWS.md,
# the project's version and the manual pages' .TH lines must agree.
# usage: news.sh SOURCE_DIR PROJECT_VERSION
set -eu
src=$1 version=$2
changelog=$src/debian/changelog
deb_version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$changelog")
deb_date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n1)" +%F)
echo "debian/changelog: $deb_version $deb_date"
. "$(dirname "$0")/../tests/harness.sh"
agree() { # WHAT FOUND
    check "$1 says $2" [ "$2" = "$deb_version $deb_date" ]
}
agree NEWS.md "$(sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' "$src/NEWS.md" | head -n1)"
agree "the project's version" "$version $deb_date"
for page in "$src"/docs/man/*.3; do
    agree "${page##*/}" "$(sed -n 's/^\.TH [^ ]* [0-9] \([0-9-]*\) "libtesk_utils \([^"]*\)".*/\2 \1/p' "$page")"
done
finish news
