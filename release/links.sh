#!/bin/sh
# Every page that a Markdown file of the tree links to exists.
# usage: links.sh SOURCE_DIR PAGE...
set -eu
src=$1
shift
. "$src/tests/harness.sh"
for page in "$@"; do
    dir=$(dirname "$src/$page")
    for target in $(grep -o '\](\([^)#:]*\))' "$src/$page" | sed 's/^](\(.*\))$/\1/' | sort -u); do
        check "$page links to $target" test -e "$dir/$target"
    done
done
finish links
