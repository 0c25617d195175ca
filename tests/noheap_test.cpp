// Counts heap allocations made while the library logs. glibc itself may
// allocate inside vsnprintf and fputs (a cold stdout's buffer, 15 or more
// positional conversions with glibc 2.36, a huge precision); the library
// must add nothing to what those two calls make on their own.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "capture.h"
#include "floor.h"
#include "libtesk_utils.h"

namespace {

// valgrind takes malloc over before the program's own replacement sees it.
class NoHeap : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *preload = std::getenv("LD_PRELOAD");
        if (preload && std::strstr(preload, "vgpreload"))
            GTEST_SKIP() << "under valgrind the allocation counter sees nothing";
    }
};

template <class Fn>
int allocations_during(Fn fn)
{
    alloc_counter_start();
    fn();
    return alloc_counter_stop();
}

// The counter really sees allocations made inside glibc.
TEST_F(NoHeap, CounterSeesLibcAllocations)
{
    int n = allocations_during([] {
        char *volatile p = strdup("x"); // volatile: the pair may not be folded away
        std::free(p);
    });
    EXPECT_EQ(n, 1);
}

TEST_F(NoHeap, WarmStdoutLoggingAllocatesNothing)
{
    const std::string big(400, 'b');
    int n = -1;
    std::string out = capture_stdout([&] {
        __android_log_print(4, "t", "%s", "first call sets up stdout's buffer\n");
        n = allocations_during([&] {
            for (int i = 0; i < 100; ++i) {
                __android_log_print(4, "t", "%d %u %x %c %s %5.2s|\n", -i, 7u, 255u, 'c', "str", "abc");
                __android_log_print(4, "t", "%s\n", big.c_str());
                __android_log_print(4, "t", "This application %s\n", "quiet");
            }
        });
    });
    EXPECT_EQ(n, 0);
    EXPECT_GT(out.size(), 100 * 255u);
}

struct HeapCase {
    const char *name;
    bool cold;          // stdout has not written anything yet
    bool allocates;     // glibc allocates here on every architecture
    int (*call)(Logger);
};

void PrintTo(const HeapCase &c, std::ostream *os) { *os << c.name; }

const HeapCase heap_cases[] = {
    {"ColdStdout", true, true, [](Logger f) { return f(4, "t", "%s\n", "first output"); }},
    // 32-bit glibc keeps this table on the stack.
    {"SixteenPositional", false, sizeof(void *) == 8,
     [](Logger f) {
         return f(4, "t", "%1$d %2$d %3$d %4$d %5$d %6$d %7$d %8$d %9$d %10$d %11$d %12$d %13$d %14$d %15$d %16$d\n",
                  1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
     }},
    {"HugePrecision", false, true, [](Logger f) { return f(4, "t", "%.100000f\n", 1.0); }},
};

class StdioAllocations : public NoHeap, public ::testing::WithParamInterface<HeapCase> {};

// In a child, so that stdout can start cold: the allocations of one call.
Outcome allocations_in_child(const HeapCase &c, Logger f)
{
    return run_in_child([&c, f] {
        if (c.cold && !std::freopen(nullptr, "w", stdout))
            return no_fixture("freopen stdout");
        if (!c.cold)
            c.call(f); // warm up stdout and the formatter
        return allocations_during([&c, f] { c.call(f); });
    });
}

// floor_print makes the same two stdio calls directly.
TEST_P(StdioAllocations, LibraryAddsNoneToWhatStdioMakes)
{
    Outcome floor = allocations_in_child(GetParam(), floor_print);
    SKIP_WITHOUT_FIXTURE(floor);
    Outcome lib = allocations_in_child(GetParam(), __android_log_print);
    SKIP_WITHOUT_FIXTURE(lib);
    int stdio = floor.ret, library = lib.ret;
    if (GetParam().allocates) {
        EXPECT_GT(stdio, 0) << "glibc no longer allocates here: the case proves nothing";
    }
    EXPECT_EQ(library, stdio);
}

INSTANTIATE_TEST_SUITE_P(Cases, StdioAllocations, ::testing::ValuesIn(heap_cases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
