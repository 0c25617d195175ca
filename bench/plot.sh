#!/bin/sh
# Time per call for each scenario, from report.py's data file, as a PNG
# (make bench-docs draws docs/benchmarks.png with it).
# usage: plot.sh PLOT.dat OUT.png
set -eu
gnuplot <<GP
set terminal pngcairo size 900,500 font "sans,10" noenhanced
set output "$2"
set title "Time per call (median, lower is better)"
set ylabel "ns per call (log scale)"
set logscale y
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set key top left
set xtics nomirror
set grid ytics
plot "$1" using 2:xtic(1) title "libtesk_utils", '' using 3 title "floor (vsnprintf + fputs)", '' using 4 title "Android's liblog"
GP
