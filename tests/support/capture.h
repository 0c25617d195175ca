// Captures what really reaches file descriptor 1.
#ifndef LIBTESK_TESTS_CAPTURE_H
#define LIBTESK_TESTS_CAPTURE_H

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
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
    int ret;         // what fn returned
    int err;         // errno right after fn
    std::string out; // bytes that reached fd 1
    int status;      // the child's wait status
};

// Runs fn in a forked child, so that it may wreck stdout's state without
// harming the test process. Fork, not exec: qemu-user follows no exec.
inline Outcome run_in_child(int (*fn)())
{
    Outcome o{-12345, 0, {}, 0};
    int p[2];
    if (pipe(p) != 0)
        return o;
    o.out = capture_stdout([&] {
        pid_t pid = fork();
        if (pid == 0) {
            close(p[0]);
            int msg[2];
            msg[0] = fn();
            msg[1] = errno;
            std::fflush(stdout);
            if (write(p[1], msg, sizeof msg) != sizeof msg)
                _exit(2);
            _exit(0);
        }
        close(p[1]);
        int msg[2];
        if (read(p[0], msg, sizeof msg) == sizeof msg) {
            o.ret = msg[0];
            o.err = msg[1];
        }
        close(p[0]);
        waitpid(pid, &o.status, 0);
    });
    return o;
}

#endif
