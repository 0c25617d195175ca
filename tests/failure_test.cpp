// Failures of the format and of stdout, each in a forked child so that the
// wrecked stream does not outlive the test.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "capture.h"
#include "libtesk_utils.h"

namespace {

// Unbuffered, so that each call's own write meets the failure.
void unbuffered_stdout_onto(int fd)
{
    dup2(fd, 1);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

TEST(LogFailure, NullFormatIsEinval)
{
    Outcome o = run_in_child([] {
        // Through a pointer, so that no compiler sees a null format.
        int (*volatile log)(int, const char *, const char *, ...) = __android_log_print;
        errno = 0;
        return log(4, "t", nullptr);
    });
    EXPECT_EQ(o.ret, -1);
    EXPECT_EQ(o.err, EINVAL);
    EXPECT_EQ(o.out, "");
}

// In the C locale "é" has no multibyte form: the formatter fails after
// putting "partial " in the buffer. None of it may be printed.
TEST(LogFailure, FormatterFailurePrintsNothing)
{
    Outcome o = run_in_child([] {
        std::setlocale(LC_ALL, "C");
        return __android_log_print(4, "t", "partial %ls", L"\u00e9t\u00e9");
    });
    EXPECT_LT(o.ret, 0);
    EXPECT_EQ(o.err, EILSEQ);
    EXPECT_EQ(o.out, "");
}

// A width past INT_MAX is a field wider than any int can count.
TEST(LogFailure, FormatterOverflowIsEoverflowAndPrintsNothing)
{
    Outcome o = run_in_child([] {
        const char *volatile fmt = "before %99999999999d"; // beyond the compiler's own check
        return __android_log_print(4, "t", fmt, 1);
    });
    EXPECT_EQ(o.ret, -1);
    EXPECT_EQ(o.err, EOVERFLOW);
    EXPECT_EQ(o.out, "");
}

TEST(LogFailure, UnbufferedWriteToFullDeviceIsNegative)
{
    Outcome o = run_in_child([] {
        unbuffered_stdout_onto(open("/dev/full", O_WRONLY));
        return __android_log_print(4, "t", "%s", "lost");
    });
    EXPECT_LT(o.ret, 0);
    EXPECT_EQ(o.err, ENOSPC);
}

// A buffered stdout takes messages until its buffer must be written out;
// the call that has to flush onto the full device must report it.
TEST(LogFailure, BufferedWriteToFullDeviceIsNegativeWhenFlushFails)
{
    Outcome o = run_in_child([] {
        static char buf[512];
        int fd = open("/dev/full", O_WRONLY);
        dup2(fd, 1);
        std::setvbuf(stdout, buf, _IOFBF, sizeof buf);
        int failed = 0;
        for (int i = 1; i <= 20; ++i) {
            int r = __android_log_print(4, "t", "%0100d", i);
            if (r < 0)
                ++failed;
            else if (r != 100)
                return -1;
        }
        return failed;
    });
    EXPECT_GE(o.ret, 1) << "no call reported the failed flush";
    EXPECT_LT(o.ret, 20) << "calls that only filled the buffer failed too";
}

// The file may grow to 100 bytes: an unbuffered 150-byte message is cut
// there by the kernel, and the call reports it.
TEST(LogFailure, FileSizeLimitIsEfbigWithTheMessageCut)
{
    Outcome o = run_in_child([] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        return __android_log_print(4, "t", "%s", std::string(150, 'x').c_str());
    });
    EXPECT_EQ(o.ret, -1);
    EXPECT_EQ(o.err, EFBIG);
    EXPECT_EQ(o.out, std::string(100, 'x'));
}

TEST(LogFailure, ClosedDescriptorIsNegative)
{
    Outcome o = run_in_child([] {
        close(1);
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        return __android_log_print(4, "t", "%s", "nowhere");
    });
    EXPECT_LT(o.ret, 0);
    EXPECT_EQ(o.err, EBADF);
}

// glibc refuses byte output on a wide-oriented stream without setting
// errno: nothing may appear, and the caller must still learn why, not a
// stale errno of its own.
TEST(LogFailure, WideOrientedStdoutIsEioAndWritesNothing)
{
    Outcome o = run_in_child([] {
        // Reopened, stdout has no orientation yet and can be made wide.
        if (!std::freopen(nullptr, "a", stdout) || std::fwide(stdout, 1) <= 0)
            return -999;
        errno = ENOENT;
        return __android_log_print(4, "t", "%s", "bytes");
    });
    EXPECT_EQ(o.ret, -1);
    EXPECT_EQ(o.err, EIO);
    EXPECT_EQ(o.out, "");
}

// An empty message has nothing to write: 0, even on a wide-oriented stream.
TEST(LogFailure, WideOrientedStdoutEmptyMessageIsZero)
{
    Outcome o = run_in_child([] {
        if (!std::freopen(nullptr, "a", stdout) || std::fwide(stdout, 1) <= 0)
            return -999;
        return __android_log_print(4, "t", "%s", "");
    });
    EXPECT_EQ(o.ret, 0);
    EXPECT_EQ(o.out, "");
}

// Like any stdio write, a write to a pipe with no reader raises SIGPIPE; the
// library leaves signal handling to the program. Ignored, it is an EPIPE.
TEST(LogFailure, ClosedPipe)
{
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    close(p[0]);
    static int wfd;
    wfd = p[1];
    run_in_child(
        [] {
            unbuffered_stdout_onto(wfd);
            return __android_log_print(4, "t", "%s", "gone");
        },
        SIGPIPE);
    Outcome ignored = run_in_child([] {
        std::signal(SIGPIPE, SIG_IGN);
        unbuffered_stdout_onto(wfd);
        return __android_log_print(4, "t", "%s", "gone");
    });
    close(p[1]);
    EXPECT_LT(ignored.ret, 0);
    EXPECT_EQ(ignored.err, EPIPE);
}

} // namespace
