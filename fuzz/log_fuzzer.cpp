// Drives __android_log_print with formats built from the input and checks
// each call against an oracle worked out independently with snprintf.
//
// Input bytes are read as a little program: an opcode byte, then its
// operands. Formats only hold conversions that get an argument of the right
// type (%d %u %x %c %s %%, with flags, widths and precisions), so every call
// is well defined whatever the bytes are.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "libtesk_utils.h"

namespace {

constexpr int kMaxArgs = 6;

struct Input {
    const uint8_t *p, *end;
    bool more() const { return p < end; }
    uint8_t byte() { return p < end ? *p++ : 0; }
    uint32_t word()
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w = w << 8 | byte();
        return w;
    }
};

struct Call {
    int prio = 0;
    const char *tag = nullptr;
    std::string fmt;
    int nargs = 0;
    bool is_str[kMaxArgs] = {};
    unsigned ints[kMaxArgs] = {};
    std::string strs[kMaxArgs];
};

void add_conversion(Input &in, Call &c)
{
    static const char convs[] = "duxcs%";
    char conv = convs[in.byte() % 6];
    if (conv == '%' || c.nargs == kMaxArgs) {
        c.fmt += "%%";
        return;
    }
    uint8_t shape = in.byte();
    c.fmt += '%';
    if (shape & 1)
        c.fmt += '-';
    if ((shape & 2) && conv != 'c' && conv != 's')
        c.fmt += '0';
    if ((shape & 4) && (conv == 'd'))
        c.fmt += '+';
    if (shape & 8)
        c.fmt += std::to_string(in.byte() + (shape & 16 ? 100 : 0)); // width, up to 355
    if ((shape & 32) && conv != 'c')
        c.fmt += '.' + std::to_string(in.byte()); // precision
    c.fmt += conv;

    int i = c.nargs++;
    c.is_str[i] = conv == 's';
    if (conv == 's') {
        size_t len = in.byte() % 64;
        while (len-- && in.more()) {
            uint8_t b = in.byte();
            c.strs[i] += static_cast<char>(b ? b : 'z');
        }
    } else {
        c.ints[i] = conv == 'c' ? in.byte() : in.word(); // %c of 0 included
    }
}

Call decode(Input &in)
{
    Call c;
    c.prio = static_cast<int>(in.word());
    c.tag = in.byte() & 1 ? "fuzz" : nullptr;
    while (in.more() && c.fmt.size() < 400) {
        uint8_t op = in.byte();
        switch (op % 8) {
        case 0: c.fmt += "This application"; break;
        case 1: c.fmt += "This applicatio"; break;
        case 2: add_conversion(in, c); break;
        default: { // a literal byte; a NUL ends the format where it stands
            char b = static_cast<char>(in.byte());
            c.fmt += b == '%' ? std::string("%%") : std::string(1, b);
        }
        }
    }
    return c;
}

// Calls f(args...) with the call's arguments, each passed as its own type.
template <class F, class... A>
int apply(const Call &c, F f, A... a)
{
    constexpr int i = sizeof...(A);
    if constexpr (i < kMaxArgs) {
        if (i < c.nargs)
            return c.is_str[i] ? apply(c, f, a..., c.strs[i].c_str()) : apply(c, f, a..., c.ints[i]);
    }
    return f(a...);
}

int out_pipe[2];

void setup()
{
    // stdout goes to a pipe that is emptied after every call.
    if (pipe(out_pipe) != 0)
        std::abort();
    fcntl(out_pipe[0], F_SETFL, O_NONBLOCK);
    dup2(out_pipe[1], 1);
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
}

std::string drain()
{
    std::fflush(stdout);
    std::string s;
    char buf[1024];
    ssize_t n;
    while ((n = read(out_pipe[0], buf, sizeof buf)) > 0)
        s.append(buf, static_cast<size_t>(n));
    return s;
}

void check(bool ok, const char *what, const Call &c)
{
    if (!ok) {
        std::fprintf(stderr, "mismatch: %s; format [%s]\n", what, c.fmt.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in{data, data + size};
    Call c = decode(in);
    const char *fmt = c.fmt.c_str();

#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The oracle: silenced when the format's first 15 bytes are those of
    // "This application"; else the message, cut to 255 bytes and at its first NUL.
    static const char prefix[] = "This applicatio";
    bool silent = std::strlen(fmt) >= 15 && std::memcmp(fmt, prefix, 15) == 0;
    std::string want;
    if (!silent) {
        static char big[4096];
        int n = apply(c, [&](auto... a) { return std::snprintf(big, sizeof big, fmt, a...); });
        check(n >= 0, "oracle failed", c);
        want.assign(big, n < 255 ? static_cast<size_t>(n) : 255);
        want.resize(std::strlen(want.c_str()));
    }

    int ret = apply(c, [&](auto... a) { return __android_log_print(c.prio, c.tag, fmt, a...); });
    std::string got = drain();
    check(got == want, "printed bytes", c);
    check(ret == static_cast<int>(want.size()), "result", c);
    return 0;
}
