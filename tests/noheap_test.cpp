// Counts heap allocations made while the library logs.
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "capture.h"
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
    int n = allocations_during([] { std::free(strdup("x")); });
    EXPECT_EQ(n, 1);
}

TEST_F(NoHeap, LoggingAllocatesNothing)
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

} // namespace
