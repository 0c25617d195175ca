#!/bin/sh
# Debian roots for the project's own checks and package builds, made by
# mmdebstrap from the apt sources the machine already has, and entered in a
# private mount namespace. The machine's own dpkg and apt are not touched.
#
# usage: debroot.sh make FOLDER SUITE ARCHS [MMDEBSTRAP_OPTION...]
#          the root is FOLDER/root, made once; ARCHS as mmdebstrap takes
#          them (amd64,arm64); the machine's own release takes the machine's
#          sources (SUITE empty), another release (bullseye, trixie) the
#          first Debian mirror of those sources
#        debroot.sh run FOLDER COMMAND...
#          runs COMMAND inside FOLDER/root as root, with /proc and /dev
set -eu
verb=$1 dir=$2
shift 2
root=$dir/root

case $verb in
make)
    suite=$1 archs=$2
    shift 2
    [ -e "$dir/.complete" ] && exit 0
    # shellcheck disable=SC1091
    machine=$(. /etc/os-release && echo "$VERSION_CODENAME")
    suite=${suite:-$machine}
    rm -rf "$dir" && mkdir -p "$dir"
    if [ "$suite" = "$machine" ]; then
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [ -s "$f" ] && set -- "$@" "$f"
        done
    else
        uri=$(apt-get indextargets --format '$(REPO_URI)' | grep -m1 '/debian/$') ||
            { echo "debroot.sh: the machine's apt sources name no Debian archive" >&2; exit 1; }
        set -- "$@" "deb $uri $suite main"
    fi
    echo "debroot.sh: making a $suite root ($archs) in $root"
    mmdebstrap --quiet --architectures="$archs" "$suite" "$root" "$@"
    touch "$dir/.complete"
    ;;
run)
    [ -e "$dir/.complete" ] || { echo "debroot.sh: no root in $dir" >&2; exit 1; }
    exec unshare --mount --propagation private sh -eu -c '
        root=$1; shift
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LC_ALL=C.UTF-8 CI="${CI:-}" "$@"' sh "$root" "$@"
    ;;
*) echo "usage: debroot.sh make FOLDER SUITE ARCHS [OPTION...] | run FOLDER COMMAND..." >&2; exit 2 ;;
esac
