# Sourced by the shell checks: a line per case, one summary line, and the
# exit status ctest reads (77: skipped, with the reason on the case's line).
#   check NAME COMMAND...   a case that holds when COMMAND succeeds
#   skip NAME REASON        a case that cannot run here
#   finish NAME             the summary, then exit 1, 77 or 0
#   quoted WORD...          the words, quoted for eval (a path may hold spaces)
#   cmake_nested ARG...     a configure, with the make program of the build
#                           that runs the check (LIBTESK_MAKE_PROGRAM); its
#                           generator comes in CMAKE_GENERATOR
#   android_flags OPTION DIR  the OPTION (-isystem or -I) flags, quoted for
#                           eval, that find Android's <log/log.h> and
#                           <android/log.h> from DIR, the folder of log/
passed=0 failed=0 skipped=0
check() {
    name=$1
    shift
    if "$@"; then
        echo "ok   $name"; passed=$((passed + 1))
    else
        echo "FAIL $name"; failed=$((failed + 1))
    fi
}
skip() {
    echo "skip $1: $2"; skipped=$((skipped + 1))
}
finish() {
    echo "$1: $passed passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ] || exit 1
    [ "$skipped" -eq 0 ] || exit 77
    exit 0
}
cmake_nested() {
    cmake ${LIBTESK_MAKE_PROGRAM:+"-DCMAKE_MAKE_PROGRAM=$LIBTESK_MAKE_PROGRAM"} "$@"
}
quoted() {
    for _w; do printf " '%s'" "$(printf '%s' "$_w" | sed "s/'/'\\\\''/g")"; done
}
# Debian installs log/ in /usr/include/android in both layouts. Debian 12
# puts android/log.h there too; Debian 13 makes it /usr/include/android/log.h,
# found through the parent, which is added unless it is /usr/include (every
# compiler here searches it, and -isystem /usr/include breaks C++'s
# #include_next <stdlib.h>). Fails where DIR holds neither layout.
android_flags() {
    if [ -f "$2/log/log.h" ] && [ -f "$2/android/log.h" ]; then
        quoted "$1" "$2"
    elif [ -f "$2/log/log.h" ] && [ -f "$2/log.h" ] && [ "$(basename "$2")" = android ]; then
        quoted "$1" "$2"
        [ "$(dirname "$2")" = /usr/include ] || quoted "$1" "$(dirname "$2")"
    else
        echo "android_flags: no Android headers in $2" >&2
        return 1
    fi
}
