// A deliberate, independent copy of the library's output path: one bounded
// vsnprintf into a 256-byte stack buffer, strlen and one fputs, and for a
// silenced format a 15-byte comparison. It is what a call cannot cost less
// than, so the benchmarks and the allocation test measure the library
// against it; sharing code with src/ would measure the library against itself.
#include "floor.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// The compiler must neither inline these nor fold their calls away: GCC's
// noipa says so; clang has no such attribute, and no LTO here to cross units.
#if defined(__clang__)
#define FLOOR __attribute__((noinline))
#else
#define FLOOR __attribute__((noipa))
#endif

FLOOR int floor_silenced(int, const char *, const char *fmt, ...)
{
    return std::strncmp(fmt, "This application", 15) == 0 ? 0 : -1;
}

FLOOR int floor_print(int, const char *, const char *fmt, ...)
{
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0)
        return -1;
    // The same output as the library: a %c of 0 ends the text. fputs, as
    // fwrite hides a line-buffered stream's failed flush.
    size_t len = std::strlen(buf);
    return std::fputs(buf, stdout) != EOF ? static_cast<int>(len) : -1;
}

FLOOR int direct_vprintf(int, const char *, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = std::vprintf(fmt, ap);
    va_end(ap);
    return n;
}
