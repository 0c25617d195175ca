/*
 * While a shared flag is up, each replaced allocator adds one to an atomic total before passing
 * the request to glibc's own entry point.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstddef>

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
}

namespace {
// Constant-initialized, so an allocation made before any constructor runs already finds counting
// off.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

void count()
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

// glibc calls these through the program's definitions, its own stdio included.
extern "C" void *malloc(size_t n)
{
    count();
    return __libc_malloc(n);
}

extern "C" void *calloc(size_t n, size_t size)
{
    count();
    return __libc_calloc(n, size);
}

extern "C" void *realloc(void *p, size_t n)
{
    count();
    return __libc_realloc(p, n);
}

void alloc_counter_start()
{
    // Zeroed before counting goes up; the other order could wipe out another thread's counted
    // call.
    allocations = 0;
    counting = true;
}

int alloc_counter_stop()
{
    counting = false;
    return allocations;
}
