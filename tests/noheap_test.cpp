// Counts heap allocations made while the library logs. Built without
// sanitizers or valgrind: they bring allocators of their own.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "capture.h"
#include "libtesk_utils.h"

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);

static std::atomic<bool> counting{false};
static std::atomic<int> allocations{0};

static void count()
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}

// glibc calls these through the program's definitions, its own stdio included.
void *malloc(size_t n)
{
    count();
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t size)
{
    count();
    return __libc_calloc(n, size);
}
void *realloc(void *p, size_t n)
{
    count();
    return __libc_realloc(p, n);
}
}

namespace {

template <class Fn>
int allocations_during(Fn fn)
{
    allocations = 0;
    counting = true;
    fn();
    counting = false;
    return allocations;
}

// The counter really sees allocations made inside glibc.
TEST(NoHeap, CounterSeesLibcAllocations)
{
    int n = allocations_during([] { std::free(strdup("x")); });
    EXPECT_EQ(n, 1);
}

TEST(NoHeap, LoggingAllocatesNothing)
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
