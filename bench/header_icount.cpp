// Makes N calls of one of libtesk_android_log.h's calls, or of the
// __android_log_print call that prints the same, for callgrind to count:
//   header_icount CALL {header|print} N
//   header_icount --list      each call and its two callers (icount.sh reads them)
// Built as a porter's code is, by GCC and by clang, each without and with
// a state file (header_state.c; no logger is set): the header's calls are
// compiled into this program, __android_log_print is the library's. Each
// call's name says which build counted it.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "libtesk_android_log.h"
#include "pad.h"

namespace {

// The short message of scenarios.h, formatted and as a text.
#define SHORT_FORMAT "frame %d took %d us\n", 42, 1667
const char short_text[] = "frame 42 took 1667 us\n";

__attribute__((noinline)) int print_short()
{
    return __android_log_print(ANDROID_LOG_INFO, "bench", SHORT_FORMAT);
}

__attribute__((noinline)) int print_text()
{
    return __android_log_print(ANDROID_LOG_INFO, "bench", "%s", short_text);
}

// A va_list comes from a variadic function of the caller's: its prologue
// counts against __android_log_vprint, as __android_log_print's own counts
// against it.
__attribute__((noinline, format(printf, 3, 4))) int vprint(int prio, const char *tag, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = __android_log_vprint(prio, tag, fmt, ap);
    va_end(ap);
    return n;
}

__attribute__((noinline)) int vprint_short()
{
    return vprint(ANDROID_LOG_INFO, "bench", SHORT_FORMAT);
}

__attribute__((noinline)) int buf_print_short()
{
    return __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, "bench", SHORT_FORMAT);
}

__attribute__((noinline)) int write_short()
{
    return __android_log_write(ANDROID_LOG_INFO, "bench", short_text);
}

struct Call {
    const char *name;
    int (*header)();
    int (*print)();
};

const Call calls[] = {
    {"__android_log_vprint", vprint_short, print_short},
    {"__android_log_buf_print", buf_print_short, print_short},
    {"__android_log_write", write_short, print_text},
};

#ifdef __clang__
const char compiler[] = "clang";
#else
const char compiler[] = "GCC";
#endif

// Whether a state file is linked, as the header's calls see it.
const char *state()
{
    return libtesk_android_log_v2_write ? "state file" : "no state file";
}

// The calls, from a frame that main pads to the same place in a page.
__attribute__((noinline)) void run(int (*f)(), long n)
{
    for (long i = 0; i < n; ++i)
        f();
}

} // namespace

int main(int argc, char **argv)
{
    char name[128];
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Call &c : calls)
            std::printf("%s, %s, %s\theader\tprint\n", c.name, compiler, state());
        return 0;
    }
    if (argc != 4)
        return 2;
    int (*f)() = nullptr;
    for (const Call &c : calls) {
        std::snprintf(name, sizeof name, "%s, %s, %s", c.name, compiler, state());
        if (std::strcmp(argv[1], name) == 0)
            f = std::strcmp(argv[2], "header") == 0 ? c.header : c.print;
    }
    if (!f)
        return 2;
    LIBTESK_BENCH_PAD_STACK();
    run(f, std::atol(argv[3]));
    return 0;
}
