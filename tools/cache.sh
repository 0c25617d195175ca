# Sourced by the checks that fetch from outside the tree (Debian's packages
# and sources, and what they build of them): the one folder that keeps it,
# outside the clone, so that a rerun needs no network. LIBTESK_CACHE, or
# ~/.cache/libtesk_utils.
# shellcheck disable=SC2034 # read by the scripts that source it
libtesk_cache=${LIBTESK_CACHE:-$HOME/.cache/libtesk_utils}
