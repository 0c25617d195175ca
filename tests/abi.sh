#!/bin/sh
# The reviewed interface of one architecture's build, kept in abi/:
#   TRIPLE.abilist  the exported names, kinds and data sizes
# usage: abi.sh check|update LIBRARY ABI_DIR TRIPLE
# check prints what changed as a diff and fails; update rewrites the baseline.
set -eu
mode=$1 lib=$2 dir=$3 triple=$4
list=$dir/$triple.abilist

exports() {
    echo "# The exported interface of the $triple build: \"name kind [size]\","
    echo "# F = function, D = data (size in bytes). Refreshed by make update-abi."
    readelf --dyn-syms -W "$lib" | awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $4 != "SECTION" {
        if ($4 == "FUNC") print $8, "F"; else print $8, "D", $3 }' | sort
}

case $mode in
update)
    exports > "$list"
    echo "abi: wrote $list; review it (git diff $dir) before committing"
    ;;
check)
    built=$(mktemp) && trap 'rm -f "$built"' EXIT
    exports > "$built"
    if diff -u --label "$list (reviewed)" --label "$lib (built)" "$list" "$built"; then
        echo "abi: exports match $list"
    else
        echo "abi: the build's interface differs from the reviewed one; if on purpose, run make update-abi"
        exit 1
    fi
    ;;
*) echo "usage: abi.sh check|update LIBRARY ABI_DIR TRIPLE" >&2; exit 2 ;;
esac
