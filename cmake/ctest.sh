#!/bin/sh
# Runs ctest for a build folder and shows each check it skipped with the
# reason the check printed. Under CI=true a skipped check fails the run,
# unless it is one of EXPECTED (known not to apply there), so that CI
# passes nothing by skipping it.
# usage: ctest.sh BUILD_DIR "EXPECTED..." ctest ARGS...
set -u
build=$1 expected=$2
shift 2
status=$build/ctest.status
{ "$@"; echo $? >"$status"; } | tee "$build/ctest.log"
rc=$(cat "$status") && rm -f "$status"
[ "$rc" -eq 0 ] || exit "$rc"

unexpected=
for t in $(sed -n 's/.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*Skipped.*/\1/p' "$build/ctest.log"); do
    reason=$(awk -v t="$t" '$0 ~ "Test: " t "$" {on = 1} on && /^<end of output>/ {exit}
        on && seen {print} on && /^-+$/ {seen = 1}' "$build/Testing/Temporary/LastTest.log")
    reason=$(echo "$reason" | grep '^skip ' || echo "$reason")
    case " $expected " in
    *" $t "*) echo "skipped, as expected here: $t: $reason" ;;
    *) echo "SKIPPED $t: $reason"; unexpected="$unexpected $t" ;;
    esac
done
if [ -n "$unexpected" ] && [ "${CI:-}" = true ]; then
    echo "CI: skipped:$unexpected; in CI a skipped check is a failure" >&2
    exit 1
fi
