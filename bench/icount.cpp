// Makes N calls of one scenario with one logger, for callgrind to count:
//   log_icount SCENARIO {libtesk|floor} N      (SCENARIO: silenced, short, ...)
#include <cstdlib>
#include <cstring>

#include "floor.h"
#include "libtesk_utils.h"
#include "scenarios.h"

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const Scenario *s = &silenced_scenario;
    for (const Scenario &p : printed_scenarios)
        if (std::strcmp(argv[1], p.name) == 0)
            s = &p;
    if (s == &silenced_scenario && std::strcmp(argv[1], s->name) != 0)
        return 2;
    Logger floor = s == &silenced_scenario ? floor_silenced : floor_print;
    Logger f = std::strcmp(argv[2], "libtesk") == 0 ? __android_log_print : floor;
    for (long i = 0, n = std::atol(argv[3]); i < n; ++i)
        s->run(f);
    return 0;
}
