// Makes N calls of one scenario with one logger, for callgrind to count:
//   log_icount SCENARIO {libtesk|floor} N      (SCENARIO: silenced, short, ...)
//   log_icount --list                          the scenarios, one a line
#include <alloca.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "floor.h"
#include "libtesk_utils.h"
#include "scenarios.h"

// The calls, from a frame that main puts at the same offset in a page of
// the stack whatever lies above it.
__attribute__((noinline)) static void run(const Scenario &s, Logger f, long n)
{
    for (long i = 0; i < n; ++i)
        s.run(f);
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        std::puts(silenced_scenario.name);
        for (const Scenario &p : printed_scenarios)
            std::puts(p.name);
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
    // Where main's frame lies follows the program's path, its arguments and
    // the environment; it sets the alignment of the message buffer that the
    // copies and scans of a call work on, and so their count (the 255-byte
    // message's by up to 28 instructions). Padding the stack down to a page
    // boundary takes that out.
    auto top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    void *pad = alloca(top % 4096 + 1);
    asm volatile("" : : "r"(pad) : "memory");
    run(*s, f, std::atol(argv[3]));
    return 0;
}
