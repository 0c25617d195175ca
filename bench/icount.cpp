// Makes N calls of one scenario with one logger, for callgrind to count:
//   log_icount SCENARIO {libtesk|floor} N      (SCENARIO: silenced, short, ...)
//   log_icount --list                          each scenario and its two loggers
//                                              (icount.sh reads them)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "floor.h"
#include "libtesk_utils.h"
#include "pad.h"
#include "scenarios.h"

// The calls, from a frame that main pads to the same place in a page.
__attribute__((noinline)) static void run(const Scenario &s, Logger f, long n)
{
    for (long i = 0; i < n; ++i)
        s.run(f);
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        std::printf("%s\tlibtesk\tfloor\n", silenced_scenario.name);
        for (const Scenario &p : printed_scenarios)
            std::printf("%s\tlibtesk\tfloor\n", p.name);
        return 0;
    }
    if (argc != 4)
        return 2;
    bool silenced = std::strcmp(argv[1], silenced_scenario.name) == 0;
    const Scenario *s = silenced ? &silenced_scenario : nullptr;
    for (const Scenario &p : printed_scenarios)
        if (std::strcmp(argv[1], p.name) == 0)
            s = &p;
    if (!s)
        return 2;
    Logger floor = silenced ? floor_silenced : floor_print;
    Logger f = std::strcmp(argv[2], "libtesk") == 0 ? __android_log_print : floor;
    LIBTESK_BENCH_PAD_STACK();
    run(*s, f, std::atol(argv[3]));
    return 0;
}
