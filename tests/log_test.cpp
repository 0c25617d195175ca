#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "capture.h"
#include "libtesk_utils.h"

namespace {

// An argument that crashes if a silenced call ever reads it as %s.
const char *const poison = reinterpret_cast<const char *>(1);

const std::string s254(254, 'x'), s255(255, 'x');
const std::string s300 = std::string(250, 'a') + std::string(50, 'b');

struct LogCase {
    const char *name;
    int (*call)();
    std::string out; // exactly what reaches stdout
    int ret;
};

void PrintTo(const LogCase &c, std::ostream *os) { *os << c.name; }

#pragma GCC diagnostic ignored "-Wformat-zero-length"

const LogCase cases[] = {
    // Silenced: the first 15 bytes of the format are "This applicatio".
    {"WholePrefixAndMore", [] { return __android_log_print(4, "t", "This application says %s\n", poison); }, "", 0},
    {"ExactlyFifteen", [] { return __android_log_print(4, "t", "This applicatio"); }, "", 0},
    {"FifteenThenOther", [] { return __android_log_print(4, "t", "This applicatioX %s", poison); }, "", 0},
    {"FifteenThenConversion", [] { return __android_log_print(4, "t", "This applicatio%s", poison); }, "", 0},
    // Printed: the prefix test never matches these.
    {"ShorterLeadingPiece", [] { return __android_log_print(4, "t", "This app"); }, "This app", 8},
    {"FourteenOfPrefix", [] { return __android_log_print(4, "t", "This applicati"); }, "This applicati", 14},
    {"OtherCase", [] { return __android_log_print(4, "t", "this application"); }, "this application", 16},
    {"LeadingSpace", [] { return __android_log_print(4, "t", " This application"); }, " This application", 17},
    {"PrefixThroughConversion", [] { return __android_log_print(4, "t", "%s", "This application ran"); },
     "This application ran", 20},
    {"Conversions", [] { return __android_log_print(4, "t", "%d-%u-%x-%c", -3, 7u, 255u, 'z'); }, "-3-7-ff-z", 9},
    {"PercentAsItStands", [] { return __android_log_print(4, "t", "100%% %s", "50%d"); }, "100% 50%d", 9},
    {"EmptyFormat", [] { return __android_log_print(4, "t", ""); }, "", 0},
    {"NulFromChar", [] { return __android_log_print(4, "t", "ab%ccd", 0); }, "ab", 2},
    {"NoNewlineAdded", [] { return __android_log_print(4, "t", "line\n"); }, "line\n", 5},
    // %m reads the caller's errno: the call must not touch it before formatting.
    {"PercentMIsCallersErrno", [] { errno = ENOENT; return __android_log_print(4, "t", "%m"); },
     "No such file or directory", 25},
    // Cutting at 255 bytes.
    {"Exactly255", [] { return __android_log_print(4, "t", "%s", s255.c_str()); }, s255, 255},
    {"Cut300", [] { return __android_log_print(4, "t", "%s", s300.c_str()); }, s300.substr(0, 255), 255},
    {"CutLiteral", [] { return __android_log_print(4, "t", "%s!", s255.c_str()); }, s255, 255},
    {"CutWithin254", [] { return __android_log_print(4, "t", "%.254s%s", s300.c_str(), "yz"); },
     s300.substr(0, 254) + "y", 255},
    // The cut counts bytes: it may split a UTF-8 sequence ("\u00e9" is C3 A9).
    {"CutSplitsUtf8", [] { return __android_log_print(4, "t", "%s\u00e9", s254.c_str()); }, s254 + "\xc3", 255},
    // %n stores the count, as vsnprintf does, even from a writable format.
    {"PercentNStoresCount",
     [] {
         static char fmt[] = "abc%n|";
         int count = -1;
         int r = __android_log_print(4, "t", fmt, &count);
         return count == 3 ? r : -100 - count;
     },
     "abc|", 4},
};

class LogPrint : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogPrint, WritesExactlyAndReturnsLength)
{
    const LogCase &c = GetParam();
    int ret = -12345;
    std::string out = capture_stdout([&] { ret = c.call(); });
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(ret, c.ret);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogPrint, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// Priority and tag are never read or shown.
class LogPriority : public ::testing::TestWithParam<int> {};

TEST_P(LogPriority, IgnoredLikeTheTag)
{
    int prio = GetParam();
    int a = 0, b = 0;
    std::string out = capture_stdout([&] {
        a = __android_log_print(prio, nullptr, "<%d>", 1);
        b = __android_log_print(prio, "TAG", "This application %d", 2);
    });
    EXPECT_EQ(out, "<1>");
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, LogPriority, ::testing::Values(INT_MIN, -1, 0, 1, 3, 6, 8, 99, INT_MAX));

TEST(Log, MessagesBackToBackInCallOrder)
{
    std::string out = capture_stdout([] {
        __android_log_print(3, "a", "one");
        __android_log_print(3, "a", "This application hides this");
        __android_log_print(3, "a", "%s", "two");
        std::printf("|");
        __android_log_print(3, "a", "three");
    });
    EXPECT_EQ(out, "onetwo|three");
}

// On success errno stays as the caller left it, even though glibc's first
// write to a cold stream probes the descriptor (ENOTTY on /dev/null).
TEST(Log, SuccessLeavesErrnoAlone)
{
    Outcome o = run_in_child([] {
        int fd = open("/dev/null", O_WRONLY);
        if (fd < 0)
            return no_fixture("/dev/null");
        dup2(fd, 1);
        if (!std::freopen(nullptr, "w", stdout))
            return no_fixture("freopen stdout");
        errno = ERANGE;
        return __android_log_print(4, "t", "%s", "cold stream");
    });
    SKIP_WITHOUT_FIXTURE(o);
    EXPECT_EQ(o.ret, 11);
    EXPECT_EQ(o.err, ERANGE);
}

// Unflushed text is in stdout's buffer, which fork copies like any other:
// both processes write it.
TEST(Log, UnflushedTextIsWrittenBySidesOfFork)
{
    Outcome o = run_in_child([] {
        std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
        __android_log_print(4, "t", "once;");
        pid_t pid = fork();
        if (pid == 0) {
            std::fflush(stdout);
            _exit(0);
        }
        return waitpid(pid, nullptr, 0) == pid ? 0 : -1;
    });
    EXPECT_EQ(o.ret, 0);
    EXPECT_EQ(o.out, "once;once;");
}

// The text joins stdout's buffer like any other stdio output: what reaches
// fd 1 at once follows the buffering mode, the rest waits for a flush.
struct BufferCase {
    const char *name;
    int mode;
    int reached; // bytes of "one\ntwo" on fd 1 before any flush
};

void PrintTo(const BufferCase &c, std::ostream *os) { *os << c.name; }

class LogBuffering : public ::testing::TestWithParam<BufferCase> {};

TEST_P(LogBuffering, FollowsStdoutAndDoesNotFlush)
{
    Outcome o = run_in_child([mode = GetParam().mode] {
        std::setvbuf(stdout, nullptr, mode, BUFSIZ);
        __android_log_print(4, "t", "one\ntwo");
        return static_cast<int>(lseek(1, 0, SEEK_CUR));
    });
    EXPECT_EQ(o.ret, GetParam().reached);
    EXPECT_EQ(o.out, "one\ntwo"); // after the child's own fflush
}

INSTANTIATE_TEST_SUITE_P(Modes, LogBuffering,
                         ::testing::Values(BufferCase{"FullyBuffered", _IOFBF, 0},
                                           BufferCase{"LineBuffered", _IOLBF, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
