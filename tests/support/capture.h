// Captures what really reaches file descriptor 1.
#ifndef LIBTESK_TESTS_CAPTURE_H
#define LIBTESK_TESTS_CAPTURE_H

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs fn with fd 1 sent to a temporary file; returns the bytes that arrived.
template <class Fn>
std::string capture_stdout(Fn fn)
{
    std::fflush(stdout);
    std::FILE *tmp = std::tmpfile();
    int saved = dup(1);
    dup2(fileno(tmp), 1);
    fn();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);

    std::string out;
    std::rewind(tmp);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, tmp)) > 0)
        out.append(chunk, n);
    std::fclose(tmp);
    return out;
}

struct Outcome {
    int ret = 0;            // what fn returned
    int err = 0;            // errno right after fn
    std::string out;        // bytes that reached fd 1
    int status = 0;         // the child's wait status
    std::string no_fixture; // why the case's fixture could not be set up
};

// A fixture that this machine cannot give (no pty in a chroot, no
// /dev/full) makes its case a skip with the reason, never a failure, nor a
// pass that checked nothing. In the child, fn returns no_fixture("what");
// the test then says SKIP_WITHOUT_FIXTURE(outcome).
inline char no_fixture_reason[200];
constexpr int no_fixture_ret = -999;
inline int no_fixture(const char *what)
{
    std::snprintf(no_fixture_reason, sizeof no_fixture_reason, "%s: %s", what, std::strerror(errno));
    return no_fixture_ret;
}
#define SKIP_WITHOUT_FIXTURE(o)                                                                    \
    if (!(o).no_fixture.empty())                                                                   \
    GTEST_SKIP() << "the fixture cannot be set up here: " << (o).no_fixture

// Runs fn in a forked child, so that it may wreck stdout's state without
// harming the test process. Fork, not exec: qemu-user follows no exec.
// The child must exit normally after reporting, or be killed by
// expect_signal when one is given; anything else fails the test.
template <class Fn>
Outcome run_in_child(Fn fn, int expect_signal = 0)
{
    Outcome o;
    bool reported = false;
    int p[2];
    if (pipe(p) != 0) {
        no_fixture("pipe");
        o.no_fixture = no_fixture_reason;
        return o;
    }
    struct Report {
        int ret, err;
        char no_fixture[sizeof no_fixture_reason];
    };
    o.out = capture_stdout([&] {
        pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            Report msg{};
            msg.ret = fn();
            msg.err = errno;
            if (msg.ret == no_fixture_ret)
                std::memcpy(msg.no_fixture, no_fixture_reason, sizeof msg.no_fixture);
            std::fflush(stdout);
            if (write(p[1], &msg, sizeof msg) != sizeof msg)
                _exit(2);
            _exit(0);
        }
        close(p[1]);
        Report msg;
        if (read(p[0], &msg, sizeof msg) == sizeof msg) {
            o.ret = msg.ret;
            o.err = msg.err;
            if (msg.ret == no_fixture_ret)
                o.no_fixture = msg.no_fixture;
            reported = true;
        }
        close(p[0]);
        waitpid(pid, &o.status, 0);
    });
    if (!o.no_fixture.empty())
        return o;
    if (expect_signal != 0) {
        EXPECT_TRUE(WIFSIGNALED(o.status) && WTERMSIG(o.status) == expect_signal)
            << "the child was to die of signal " << expect_signal << "; wait status " << o.status;
    } else {
        EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0 && reported)
            << "the child did not exit normally after reporting; wait status " << o.status;
    }
    return o;
}

#endif
