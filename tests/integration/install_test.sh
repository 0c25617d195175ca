#!/bin/sh
# An install into a fresh /usr/local, as root and without DESTDIR, must
# leave a library that a program built with pkg-config finds at run time
# without LD_LIBRARY_PATH. Runs in a private mount namespace, over a blank
# /usr/local, a copy of /etc and a blank ldconfig cache folder (the install
# runs ldconfig), so the machine itself is not touched.
# An install as root into a private prefix (a builder's host folder) must
# not run the machine's ldconfig; into a folder ld.so.conf lists, it must.
# usage: CC=... install_test.sh SOURCE_DIR BUILD_DIR
set -eu
[ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null || { echo "FAIL install: needs root and mount namespaces"; exit 1; }
exec unshare --mount --propagation private sh -eu -c '
    src=$1 build=$2
    . "$src/tests/harness.sh"
    etc=$(mktemp -d) work=$(mktemp -d)
    cp -a /etc/. "$etc"
    mount --bind "$etc" /etc
    mount -t tmpfs tmpfs /usr/local
    if [ -d /var/cache/ldconfig ]; then mount -t tmpfs tmpfs /var/cache/ldconfig; fi
    cmake --install "$build" --prefix /usr/local > "$work/log"
    grep -i ldconfig "$work/log"
    # shellcheck disable=SC2046
    "$CC" "$src/tests/consumer/consumer.c" $(pkg-config --cflags --libs libtesk_utils) -o "$work/app"
    out=$(env -u LD_LIBRARY_PATH "$work/app")
    check "installed into /usr/local, a pkg-config program printed [$out] without LD_LIBRARY_PATH" \
        [ "$out" = "not ready" ]
    cmake --install "$build" --prefix "$work/host/usr" > "$work/private.log"
    check "installed into a private prefix: no ldconfig" eval "! grep -i ldconfig \"\$work/private.log\""
    # A folder that ld.so.conf lists is the loader'"'"'s own.
    libdir=$(dirname "$(find "$work/host" -name libtesk_utils.so)")
    echo "$work/listed/usr/${libdir#"$work/host/usr/"}" > /etc/ld.so.conf.d/libtesk-test.conf
    cmake --install "$build" --prefix "$work/listed/usr" > "$work/listed.log"
    check "installed into a folder ld.so.conf lists: ldconfig" grep -q "Running ldconfig" "$work/listed.log"
    finish install
' sh "$@"
