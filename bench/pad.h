// The counted calls' frame at the same offset in a page of the stack,
// whatever lies above it: where the caller's frame lies follows the
// program's path, its arguments and the environment, and it sets the
// alignment of the message buffer that the copies and scans of a call work
// on, and so their count (the 255-byte message's by up to 28
// instructions). Expanded in main, before the calls: the padding takes the
// stack down to a page boundary.
#ifndef LIBTESK_BENCH_PAD_H
#define LIBTESK_BENCH_PAD_H

#include <alloca.h>
#include <cstdint>

#define LIBTESK_BENCH_PAD_STACK()                                                                  \
    do {                                                                                           \
        auto top_ = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));                 \
        void *pad_ = alloca(top_ % 4096 + 1);                                                      \
        asm volatile("" : : "r"(pad_) : "memory");                                                 \
    } while (0)

#endif
