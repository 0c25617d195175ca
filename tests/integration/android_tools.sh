#!/bin/sh
# Runs Debian's own zipalign, an Android tool linked against Android's log
# library, twice: as it is, and with this library preloaded. Its log line
# "Length is 2 -- too small" must appear on standard output, as plain text,
# after the program's own printf output, with the preload and only then.
# usage: android_tools.sh LIBRARY_DIR WORK_DIR [DEBIAN_ARCH QEMU CPU]
#   DEBIAN_ARCH, QEMU, CPU: zipalign of another architecture, from a root of
#   its Debian packages (tools/roots.sh), under qemu-QEMU -cpu CPU; without
#   them, the host's.
set -eu
libdir=$1 work=$2 arch=${3:-} qemu=${4:-} cpu=${5:-}
root=
if [ -n "$arch" ]; then
    top=$(cd "$(dirname "$0")/../.." && pwd)
    . "$top/tools/roots.sh"
    # qemu-user's loader does not follow a program's RUNPATH into Android's
    # library folder: links in the multiarch folder serve every
    # architecture. An empty cache keeps the host's out.
    root "zipalign-$arch" "$release" --variant=extract --architectures="$arch" --include=zipalign \
        --extract-hook='for lib in "$1"/usr/lib/*/android/*.so.*; do ln -sf "android/${lib##*/}" "${lib%/android/*}/${lib##*/}"; done; mkdir -p "$1/etc" && : >"$1/etc/ld.so.cache"' >&2
fi
mkdir -p "$work"
input=$work/not-a-zip
printf 'x\n' >"$input"

# zipalign ARGS..., with the preload when $preload is set. The library goes
# by name through the library path: LD_PRELOAD splits paths at spaces.
zipalign() {
    if [ -n "$root" ]; then
        set -- "qemu-$qemu" -cpu "$cpu" -L "$root" \
            ${preload:+-E "LD_LIBRARY_PATH=$libdir" -E LD_PRELOAD=libtesk_utils.so} "$root/usr/bin/zipalign" "$@"
    else
        set -- env ${preload:+"LD_LIBRARY_PATH=$libdir" LD_PRELOAD=libtesk_utils.so} /usr/bin/zipalign "$@"
    fi
    "$@" 2>"$work/stderr" || true
}
. "$(dirname "$0")/../harness.sh"
[ -x "$root/usr/bin/zipalign" ] || { echo "FAIL no $root/usr/bin/zipalign (Debian's zipalign package)"; exit 1; }

own="Verifying alignment of $input (4)..."
plain=$(preload='' zipalign -c -v 4 "$input")
preloaded=$(preload=1 zipalign -c -v 4 "$input")

same() { # GOT WANTED
    [ "$1" = "$2" ] || { printf '  got:\n%s\n  wanted:\n%s\n' "$1" "$2"; return 1; }
}
check "zipalign${root:+ ($qemu, $cpu)}: without the preload, the log line stays off stdout" same "$plain" "$own"
check "zipalign${root:+ ($qemu, $cpu)}: preloaded, the log line follows the program's own output" same "$preloaded" "$own
Length is 2 -- too small"
finish android_tools
