// Failures of the format and of stdout, each in a forked child so that the
// wrecked stream does not outlive the test.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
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

// stdout onto /dev/full: 0, or no_fixture's value where it does not exist.
int stdout_onto_full(int mode)
{
    int fd = open("/dev/full", O_WRONLY);
    if (fd < 0)
        return no_fixture("/dev/full");
    dup2(fd, 1);
    return std::setvbuf(stdout, nullptr, mode, 0) == 0 ? 0 : no_fixture("setvbuf");
}

// Reopened, stdout has no orientation yet and can be made wide.
int wide_stdout()
{
    if (!std::freopen(nullptr, "a", stdout))
        return no_fixture("freopen stdout");
    return std::fwide(stdout, 1) > 0 ? 0 : no_fixture("fwide");
}

// One distinct fault each: the call returns exactly -1, errno says which,
// and fd 1 receives exactly `out`.
struct FailureCase {
    const char *name;
    std::function<int()> call; // sets the fault up, then logs
    int err;
    std::string out;
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

const FailureCase failures[] = {
    {"NullFormat",
     [] {
         // Through a pointer, so that no compiler sees a null format.
         int (*volatile log)(int, const char *, const char *, ...) = __android_log_print;
         return log(4, "t", nullptr);
     },
     EINVAL, ""},
    // In the C locale "é" has no multibyte form: the formatter fails after
    // putting "partial " in the buffer. None of it may be printed.
    {"FormatterCannotEncode",
     [] {
         std::setlocale(LC_ALL, "C");
         return __android_log_print(4, "t", "partial %ls", L"\u00e9t\u00e9");
     },
     EILSEQ, ""},
    {"FormatterCannotEncodeChar",
     [] {
         std::setlocale(LC_ALL, "C");
         return __android_log_print(4, "t", "partial %lc", static_cast<wint_t>(0xe9));
     },
     EILSEQ, ""},
    // A width past INT_MAX is a field wider than any int can count.
    {"FormatterOverflows",
     [] {
         const char *volatile fmt = "before %99999999999d"; // beyond the compiler's own check
         return __android_log_print(4, "t", fmt, 1);
     },
     EOVERFLOW, ""},
    // The write's own errno is passed through.
    {"FullDevice",
     [] {
         if (int r = stdout_onto_full(_IONBF))
             return r;
         return __android_log_print(4, "t", "%s", "lost");
     },
     ENOSPC, ""},
    {"ClosedDescriptor",
     [] {
         close(1);
         std::setvbuf(stdout, nullptr, _IONBF, 0);
         return __android_log_print(4, "t", "%s", "nowhere");
     },
     EBADF, ""},
    // The file may grow to 100 bytes: the kernel cuts a 150-byte message there.
    {"FileSizeLimitCutsTheMessage",
     [] {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{100, 100};
         setrlimit(RLIMIT_FSIZE, &limit);
         std::setvbuf(stdout, nullptr, _IONBF, 0);
         return __android_log_print(4, "t", "%s", std::string(150, 'x').c_str());
     },
     EFBIG, std::string(100, 'x')},
    // glibc refuses bytes on a wide-oriented stream without setting errno:
    // the caller must still learn why, not see a stale errno of its own.
    {"WideOrientedStdout",
     [] {
         if (int r = wide_stdout())
             return r;
         errno = ENOENT;
         return __android_log_print(4, "t", "%s", "bytes");
     },
     EIO, ""},
    // With SIGPIPE ignored, a pipe without a reader is an EPIPE.
    {"ClosedPipe",
     [] {
         int p[2];
         if (pipe(p) != 0)
             return no_fixture("pipe");
         close(p[0]);
         std::signal(SIGPIPE, SIG_IGN);
         unbuffered_stdout_onto(p[1]);
         return __android_log_print(4, "t", "%s", "gone");
     },
     EPIPE, ""},
};

class LogFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LogFailure, ReturnsMinusOneWithErrno)
{
    const FailureCase &c = GetParam();
    Outcome o = run_in_child(c.call);
    SKIP_WITHOUT_FIXTURE(o);
    EXPECT_EQ(o.ret, -1);
    EXPECT_EQ(o.err, c.err) << std::strerror(o.err);
    EXPECT_EQ(o.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Faults, LogFailure, ::testing::ValuesIn(failures),
                         [](const auto &info) { return std::string(info.param.name); });

// A stream whose every write fails, as a user meets it: line-buffered into a
// file or a pipe (as docs/porting.md advises), a terminal (line-buffered by
// stdio's own choice) that hangs up, and unbuffered. Every message ends in a
// newline, so each call makes its own write.
struct StreamFault {
    const char *name;
    std::function<int()> setup; // points stdout at the failing target: 0, or no_fixture's value
    int err;
};

void PrintTo(const StreamFault &c, std::ostream *os) { *os << c.name; }

int closed_pipe_onto_stdout(int mode)
{
    int p[2];
    if (pipe(p) != 0)
        return no_fixture("pipe");
    close(p[0]);
    std::signal(SIGPIPE, SIG_IGN);
    dup2(p[1], 1);
    return std::setvbuf(stdout, nullptr, mode, 0) == 0 ? 0 : no_fixture("setvbuf");
}

// A terminal: stdout reopened on a pty's slave takes stdio's default, line
// buffering, at its first output, made while the master is still open.
// Once the master closes, every write to the slave fails with EIO. A
// chroot without /dev/pts has no pty to give.
int hung_up_terminal()
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return no_fixture("no pty: posix_openpt");
    if (grantpt(master) != 0 || unlockpt(master) != 0)
        return no_fixture("no pty: grantpt or unlockpt");
    const char *slave = ptsname(master);
    if (!slave)
        return no_fixture("no pty: ptsname");
    if (!std::freopen(slave, "w", stdout) || fileno(stdout) != 1)
        return no_fixture("no pty: stdout reopened on its slave");
    if (std::fputs("prompt\n", stdout) == EOF)
        return no_fixture("no pty: a write to its slave");
    close(master);
    return 0;
}

const StreamFault stream_faults[] = {
    {"LineBufferedFullFile", [] { return stdout_onto_full(_IOLBF); }, ENOSPC},
    {"LineBufferedClosedPipe", [] { return closed_pipe_onto_stdout(_IOLBF); }, EPIPE},
    {"UnbufferedClosedPipe", [] { return closed_pipe_onto_stdout(_IONBF); }, EPIPE},
    {"HungUpTerminal", hung_up_terminal, EIO},
};

class LogStreamFault : public ::testing::TestWithParam<StreamFault> {};

// Each call that meets the fault fails with its errno, the second as well as
// the first; the error flag stays set for the caller; once stdout works
// again, the next call returns its count, its bytes arrive and errno is
// left alone, with the flag still the caller's to clear.
TEST_P(LogStreamFault, EveryFailedWriteIsReportedAndTheNextCallRecovers)
{
    struct Seen {
        int ret[3], err[3];
        int flag_after_failures, flag_after_recovery;
    };
    auto *seen = static_cast<Seen *>(
        mmap(nullptr, sizeof(Seen), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (seen == MAP_FAILED)
        GTEST_SKIP() << "the fixture cannot be set up here: mmap: " << std::strerror(errno);
    const StreamFault &c = GetParam();
    Outcome o = run_in_child([&] {
        int working = dup(1);
        if (int r = c.setup())
            return r;
        const char *texts[] = {"first\n", "again\n"};
        for (int i = 0; i < 2; ++i) {
            errno = 0;
            seen->ret[i] = __android_log_print(4, "t", "%s", texts[i]);
            seen->err[i] = errno;
        }
        seen->flag_after_failures = std::ferror(stdout);
        dup2(working, 1);
        errno = ENOENT;
        seen->ret[2] = __android_log_print(4, "t", "back\n");
        seen->err[2] = errno;
        seen->flag_after_recovery = std::ferror(stdout);
        return 0;
    });
    if (!o.no_fixture.empty())
        munmap(seen, sizeof(Seen));
    SKIP_WITHOUT_FIXTURE(o);
    ASSERT_EQ(o.ret, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(seen->ret[i], -1) << "call " << i + 1;
        EXPECT_EQ(seen->err[i], c.err) << "call " << i + 1 << ": " << std::strerror(seen->err[i]);
    }
    EXPECT_NE(seen->flag_after_failures, 0);
    EXPECT_EQ(seen->ret[2], 5);
    EXPECT_EQ(seen->err[2], ENOENT);
    EXPECT_EQ(o.out, "back\n");
    EXPECT_NE(seen->flag_after_recovery, 0) << "the library cleared the caller's error flag";
    munmap(seen, sizeof(Seen));
}

INSTANTIATE_TEST_SUITE_P(Faults, LogStreamFault, ::testing::ValuesIn(stream_faults),
                         [](const auto &info) { return std::string(info.param.name); });

// A buffered stdout takes messages until its buffer must be written out;
// the call that has to flush onto the full device reports it.
TEST(LogFailureBuffered, FullDeviceFailsTheCallThatFlushes)
{
    Outcome o = run_in_child([] {
        static char buf[512];
        int fd = open("/dev/full", O_WRONLY);
        if (fd < 0)
            return no_fixture("/dev/full");
        dup2(fd, 1);
        std::setvbuf(stdout, buf, _IOFBF, sizeof buf);
        int failed = 0;
        for (int i = 1; i <= 20; ++i) {
            int r = __android_log_print(4, "t", "%0100d", i);
            if (r == -1 && errno == ENOSPC)
                ++failed;
            else if (r != 100)
                return -1;
        }
        return failed;
    });
    SKIP_WITHOUT_FIXTURE(o);
    EXPECT_GE(o.ret, 1) << "no call reported the failed flush";
    EXPECT_LT(o.ret, 20) << "calls that only filled the buffer failed too";
}

// An empty message has nothing to write: 0, even on a wide-oriented stream.
TEST(LogFailureBuffered, WideOrientedEmptyMessageIsZero)
{
    Outcome o = run_in_child([] {
        if (int r = wide_stdout())
            return r;
        return __android_log_print(4, "t", "%s", "");
    });
    SKIP_WITHOUT_FIXTURE(o);
    EXPECT_EQ(o.ret, 0);
    EXPECT_EQ(o.out, "");
}

// Like any stdio write, a write to a pipe with no reader raises SIGPIPE; the
// library leaves signal handling to the program.
TEST(LogFailureBuffered, ClosedPipeRaisesSigpipe)
{
    Outcome o = run_in_child(
        [] {
            int p[2];
            if (pipe(p) != 0)
                return no_fixture("pipe");
            close(p[0]);
            unbuffered_stdout_onto(p[1]);
            return __android_log_print(4, "t", "%s", "gone");
        },
        SIGPIPE);
    SKIP_WITHOUT_FIXTURE(o);
}

} // namespace
