#!/bin/sh
# The manual pages render without a warning at every width from 50 to 80,
# and repeat no line of their source at once. lintian checks the installed
# pages at one width, and their NAME section (make package); the other
# widths and the source are checked here.
# usage: manpages.sh PAGE...
set -eu
. "$(dirname "$0")/../tests/harness.sh"
clean() { # PAGE
    for width in $(seq 50 80); do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null)
        [ -z "$warnings" ] || { echo "  at width $width: $warnings"; return 1; }
    done
}
for page in "$@"; do
    check "${page##*/}: no warnings at widths 50 to 80" clean "$page"
    check "${page##*/}: no line repeated at once" sh -c '[ -z "$(uniq -d "$1")" ]' _ "$page"
done
finish manpages
