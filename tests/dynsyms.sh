#!/bin/sh
# The dynamic symbols of a shared object, one line each:
#   BIND VISIBILITY NDX TYPE SIZE NAME[@VERSION]
# readelf prints a type or binding it has no name for in several words
# ("<OS specific>: 10", as mold marks an IFUNC import) and may add a
# bracketed note after the visibility; each becomes one word or none here,
# so that no field can shift.
# usage: dynsyms.sh LIBRARY
readelf --dyn-syms -W "$1" | sed -E 's/<[^>]*>: *([0-9a-fx]+)/other:\1/g; s/ \[[^]]*\]//g' |
    awk '$1 ~ /^[0-9]+:$/ {print $5, $6, $7, $4, $3, $8}'
