/* Logs into a fully buffered 5,000-byte stdout while strace makes the
 * process's first write(2) fail with EINTR, then records what each call
 * and fflush returned in REPORT with pwrite(2), which the injection leaves
 * alone. Each message is 95 bytes: the 53rd is the first that must flush.
 *   mid     60 calls: the flush inside the 53rd call fails
 *   exit    3 calls, then the flush at exit fails
 *   fflush  3 calls, then an fflush(stdout) that fails
 * usage: eintr REPORT mid|exit|fflush */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "libtesk_utils.h"

int main(int argc, char **argv)
{
    static char buf[5000];
    char report[1024] = "";
    size_t len = 0;
    if (argc != 3)
        return 2;
    setvbuf(stdout, buf, _IOFBF, sizeof buf);
    int calls = strcmp(argv[2], "mid") == 0 ? 60 : 3;
    for (int i = 1; i <= calls; ++i) {
        int r = __android_log_print(4, "t", "%094d\n", i);
        if (r != 95)
            len += snprintf(report + len, sizeof report - len, "call %d: %d %s\n", i, r, strerror(errno));
    }
    if (strcmp(argv[2], "fflush") == 0 && fflush(stdout) != 0)
        len += snprintf(report + len, sizeof report - len, "fflush: %s\n", strerror(errno));
    int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || pwrite(fd, report, len, 0) != (ssize_t)len)
        return 3;
    close(fd);
    return 0;
}
