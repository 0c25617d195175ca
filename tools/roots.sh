# Sourced by the scripts that need a Debian root (release/package.sh and the
# integration check android_tools). Every root is made once by mmdebstrap
# and kept in one cache, build/roots (or LIBTESK_ROOTS),
# from the machine's own apt sources for its own release, and from the
# Debian archive those sources name for another. No tool keeps such a cache
# for sbuild, autopkgtest, piuparts and qemu-user alike.
#   root NAME SUITE [MMDEBSTRAP_OPTION...]   sets $root to the cached root:
#     a tarball where NAME ends in .tar or .tar.gz, a folder otherwise
#   $release   the machine's release codename
#   $archive   the Debian archive the machine's apt sources name
#   $top       set by the caller: the source tree, whose build/roots is the
#              cache unless LIBTESK_ROOTS names another
roots=${LIBTESK_ROOTS:-${top:?roots.sh: the caller sets top}/build/roots}
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
archive=$(apt-get indextargets --format '$(REPO_URI)' | grep -m1 '/debian/$') || archive=

root() { # NAME SUITE [MMDEBSTRAP_OPTION...]
    root=$roots/$1
    [ -e "$root" ] && return 0
    _suite=$2
    shift 2
    if [ "$_suite" = "$release" ]; then
        for _f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [ -s "$_f" ] && set -- "$@" "$_f"
        done
    else
        [ -n "$archive" ] || { echo "roots.sh: the machine's apt sources name no Debian archive" >&2; return 1; }
        set -- "$@" "deb $archive $_suite main"
    fi
    echo "== mmdebstrap: ${root##*/}"
    mkdir -p "$roots" && rm -rf "$roots/tmp.${root##*/}"
    # The name tells mmdebstrap the format: keep the ending on the way.
    _tmp=$roots/tmp.${root##*/}
    mmdebstrap --quiet --skip=output/dev "$_suite" "$_tmp" "$@" && mv "$_tmp" "$root"
}
