#!/bin/sh
# version.sh on a copy of the files a release names: afterwards news.sh
# finds them all at the new version and date, and asks only for the NEWS.md
# entry's text, which a person writes.
# usage: version_test.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
here=$(dirname "$0")
. "$src/tests/harness.sh"
rm -rf "$work" && mkdir -p "$work/debian" "$work/docs"
cp "$src/CMakeLists.txt" "$src/NEWS.md" "$src/README.md" "$work/"
cp "$src/debian/changelog" "$src/debian/control" "$work/debian/"
cp -R "$src/docs/man" "$work/docs/" && cp -R "$src/recipes" "$work/"
sh "$here/version.sh" 98.7.6 2031-02-03 "$work" >"$work/log" 2>&1 || true
cat "$work/log"
# shellcheck disable=SC2034 # read inside check's eval
minimum=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9]*\.[0-9]*\).*/\1/p' "$src/CMakeLists.txt")
check "news.sh sees 98.7.6 of 2031-02-03" grep -q "^debian/changelog: upstream 98.7.6, first packaged 2031-02-03$" "$work/log"
# What news.sh still asks for: a promise only a person can write.
fails() { grep "^FAIL" "$work/log" | sed 's/^FAIL //'; }
check "news.sh fails nothing but the entry's text [$(fails)]" eval '[ "$(fails)" = "NEWS.md'"'"'s newest entry promises CMake $minimum" ]'
# shellcheck disable=SC2034 # read inside check's eval
unreleased=$(grep -c '^## Unreleased$' "$src/NEWS.md" || true)
# shellcheck disable=SC2034 # read inside check's eval
entries=$(grep -c '^## ' "$src/NEWS.md")
check "NEWS.md's Unreleased entry, if any, is 98.7.6's" \
    eval '[ "$(grep -m1 "^## " "$work/NEWS.md")" = "## 98.7.6 (2031-02-03)" ] &&
        [ "$(grep -c "^## " "$work/NEWS.md")" -eq $((entries + 1 - unreleased)) ]'
check "one Yocto recipe, named for 98.7.6" [ "$(ls "$work/recipes/yocto")" = libtesk-utils_98.7.6.bb ]
finish version
