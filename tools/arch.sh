#!/bin/sh
# The one reader of tools/architectures.txt, for CMake, make and the scripts.
# usage: arch.sh FIELD [KEY]
#   FIELD: triple, preset, debian, core, glibc, release, tools, or row (all)
#   KEY: a triple, a preset or a Debian architecture; without one, FIELD of every row, a line each.
# A KEY without a row prints nothing and exits 1.
awk -v field="$1" -v key="${2:-}" '
    BEGIN { split("triple preset debian core glibc release tools", names, " ")
            for (i in names) col[names[i]] = i
            if (field != "row" && !(field in col)) { print "arch.sh: no field " field > "/dev/stderr"; bad = 1; exit } }
    /^#/ || NF == 0 { next }
    key == "" || $1 == key || $2 == key || $3 == key { found = 1; print (field == "row" ? $1 " " $2 " " $3 " " $4 " " $5 " " $6 " " $7 : $col[field]) }
    END { exit bad ? 2 : found ? 0 : 1 }' "$(dirname "$0")/architectures.txt"
