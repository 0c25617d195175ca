#!/usr/bin/python3
"""Ratio tables from a log_bench JSON report and icount.sh's counts.

usage: report.py RESULTS.json ICOUNT.txt [PLOT.dat]
Prints Markdown; with PLOT.dat, also writes the medians for plot.sh.
"""
import json
import sys

PRINTED_TARGET, SILENCED_TARGET, HEADER_TARGET = 1.05, 1.5, 1.10
# What __android_log_print is given to print what each header call prints.
COUNTERPART = {"__android_log_write": '`"%s", text`'}


def medians(path):
    """{(scenario, who, threads): benchmark entry}, in the order the benchmarks ran.

    The median aggregates where there were repetitions; with one repetition
    Google Benchmark writes none, and the single run is the figure."""
    runs = json.load(open(path))["benchmarks"]
    if any(b.get("aggregate_name") == "median" for b in runs):
        runs = [b for b in runs if b.get("aggregate_name") == "median"]
    out = {}
    for b in runs:
        parts = b["run_name"].split("/")
        threads = b.get("threads", 1)
        out[(parts[0], parts[1], threads)] = b
    return out


def ns(b):
    """CPU time per call: less disturbed than wall time by other work on the machine."""
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b["cpu_time"] * scale


def verdict(ratio, target):
    """Judged on instruction counts, which other work on the machine does not move, unlike one timing."""
    return f"{ratio:.3f}× ({'met' if ratio <= target else 'missed'}, ≤ {target}×)"


def main():
    res = medians(sys.argv[1])
    icount = [line.rstrip("\n").split("\t") for line in open(sys.argv[2]) if line.strip()]
    # The scenarios in the order the benchmark defines them (log_icount --list);
    # the header's calls are those counted against "print" (header_icount).
    scenarios = list(dict.fromkeys(sc for sc, who, _ in icount if who == "libtesk"))
    header_calls = list(dict.fromkeys(sc for sc, who, _ in icount if who == "header"))

    print("| scenario | libtesk | floor | libtesk / floor | vprintf / libtesk | Android / libtesk | allocs per call |")
    print("|---|---|---|---|---|---|---|")
    for sc in scenarios:
        lib, floor = res[(sc, "libtesk", 1)], res[(sc, "floor", 1)]
        other = []
        for who in ("vprintf", "android"):
            b = res.get((sc, who, 1))
            other.append(f"{ns(b) / ns(lib):.2f}×" if b else "–")
        print(f"| {sc} | {ns(lib):.1f} ns | {ns(floor):.1f} ns | {ns(lib) / ns(floor):.3f}× "
              f"| {other[0]} | {other[1]} | {lib['allocs_per_call']:g} |")

    print()
    print("| threads | libtesk messages/s | floor messages/s | libtesk / floor |")
    print("|---|---|---|---|")
    for th in (1, 2, 4):
        lib, floor = res.get(("threads: short", "libtesk", th)), res.get(("threads: short", "floor", th))
        if lib and floor:
            print(f"| {th} | {lib['items_per_second'] / 1e6:.2f} M | {floor['items_per_second'] / 1e6:.2f} M "
                  f"| {lib['items_per_second'] / floor['items_per_second']:.3f}× |")

    # Android's library makes a write(2), a getpid and a gettid per message;
    # this library hands the text to stdout's buffer. The ratio follows what
    # those system calls cost here and where the text goes.
    print()
    print("| where the text goes (short message) | libtesk | Android | Android / libtesk |")
    print("|---|---|---|---|")
    rows = [("/dev/null", res.get(("short", "libtesk", 1)), res.get(("short", "android", 1)))]
    for sink in ("file", "file, unbuffered", "null, unbuffered"):
        label = sink.replace("null", "/dev/null")
        rows.append((label, res.get((f"sink: {sink}", "libtesk", 1)), res.get((f"sink: {sink}", "android", 1))))
    for sink, lib, android in rows:
        if lib and android:
            print(f"| {sink} | {ns(lib):.1f} ns | {ns(android):.1f} ns | {ns(android) / ns(lib):.2f}× |")

    print()
    print("| scenario (callgrind) | libtesk instructions | floor instructions | libtesk / floor |")
    print("|---|---|---|---|")
    counts = {(sc, who): int(n) for sc, who, n in icount}
    for sc in scenarios:
        lib, floor = counts[(sc, "libtesk")], counts[(sc, "floor")]
        target = SILENCED_TARGET if sc == "silenced" else PRINTED_TARGET
        print(f"| {sc} | {lib} | {floor} | {verdict(lib / floor, target)} |")

    print()
    print("| header call (callgrind, short message) | compiler | state file | header instructions "
          "| `__android_log_print` with | its instructions | header / `__android_log_print` |")
    print("|---|---|---|---|---|---|---|")
    for sc in header_calls:
        call, compiler, state = sc.split(", ")
        header, lib = counts[(sc, "header")], counts[(sc, "print")]
        given = COUNTERPART.get(call, "the same `fmt, ...`")
        print(f"| `{call}` | {compiler} | {'yes' if state == 'state file' else 'no'} | {header} | {given} "
              f"| {lib} | {verdict(header / lib, HEADER_TARGET)} |")

    if len(sys.argv) > 3:
        with open(sys.argv[3], "w") as f:
            f.write("# scenario libtesk floor android (ns per call)\n")
            for sc in scenarios:
                row = [ns(res[(sc, w, 1)]) if (sc, w, 1) in res else float("nan")
                       for w in ("libtesk", "floor", "android")]
                f.write(f"\"{sc}\" {row[0]:.2f} {row[1]:.2f} {row[2]:.2f}\n")


main()
