#!/bin/sh
# The reviewed interface of one architecture's build, kept in abi/:
#   TRIPLE.abilist  the exported names, kinds and data sizes
#   TRIPLE.abi      their types, as libabigail's abidw describes them
# usage: abi.sh check|update LIBRARY ABI_DIR TRIPLE HEADERS_DIR
# check prints what changed and fails; it compares the types where abidw
# is new enough, and is a skip (exit 77) where not. update rewrites the
# baseline.
set -eu
# Written and compared in the C locale, whoever runs it.
export LC_ALL=C
mode=$1 lib=$2 dir=$3 triple=$4 headers=$5
list=$dir/$triple.abilist types=$dir/$triple.abi

exports() {
    echo "# The exported interface of the $triple build: \"name kind [size]\","
    echo "# F = function, D = data (size in bytes). Refreshed by make update-abi."
    sh "$(dirname "$0")/dynsyms.sh" "$lib" | awk '$3 != "UND" && $4 != "SECTION" {
        if ($4 == "FUNC") print $6, "F"; else print $6, "D", $5 }' | sort
}

# The exported declarations and the types they reach, without source
# paths, so that the baseline does not depend on where the tree lies.
describe() {
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs --headers-dir "$headers" \
        --drop-private-types --exported-interfaces-only "$lib" | sed "s#path='[^']*/#path='#"
}

case $mode in
update)
    exports > "$list"
    describe > "$types"
    echo "abi: wrote $list and $types; review them (git diff $dir) before committing"
    ;;
check)
    . "$(dirname "$0")/harness.sh"
    [ -f "$list" ] || { skip abi "${LIBTESK_NO_BASELINE:-no baseline in $dir}"; finish abi; }
    work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
    exports > "$work/abilist"
    check "exports match $list" diff -u --label "$list (reviewed)" --label "$lib (built)" "$list" "$work/abilist"
    # The names and sizes above need no libabigail; the types need abidw 2.0
    # (Debian 11 has 1.8), which the baselines were written with: without
    # it, the types are a skip, and so is the whole check.
    if ! command -v abidw >/dev/null; then
        skip "types match $types" "no abidw (Debian's abigail-tools)"
    elif ! abidw --help 2>&1 | grep -q -- --exported-interfaces-only; then
        skip "types match $types" "abidw $(abidw --version | sed 's/.*: //') is older than libabigail 2.0"
    else
        describe > "$work/abi"
        types_match() { abidiff "$types" "$work/abi" > "$work/report" || { cat "$work/report"; return 1; }; }
        check "types match $types (abidiff)" types_match
    fi
    [ "$failed" -eq 0 ] || echo "abi: the build's interface differs from the reviewed one; if on purpose, run make update-abi"
    finish abi
    ;;
*) echo "usage: abi.sh check|update LIBRARY ABI_DIR TRIPLE HEADERS_DIR" >&2; exit 2 ;;
esac
