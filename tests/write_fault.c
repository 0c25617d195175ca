/* Logs three lines, "one", "two" and "three", while strace makes the
 * process's second write(2) fail with EIO, then records in REPORT, with
 * pwrite(2), which the injection leaves alone, each call that did not
 * return its length. Every line ends in a newline, so on a line-buffered
 * stdout each call makes its own write and the second call meets the fault.
 *   line     stdout line-buffered by setvbuf, as the porting guide advises
 *   default  stdio's own choice: line-buffered on a terminal
 * usage: write_fault REPORT line|default */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "libtesk_utils.h"

int main(int argc, char **argv)
{
    static const char *const lines[] = {"one\n", "two\n", "three\n"};
    char report[256] = "";
    size_t len = 0;
    if (argc != 3)
        return 2;
    if (strcmp(argv[2], "line") == 0)
        setvbuf(stdout, NULL, _IOLBF, 0);
    for (int i = 0; i < 3; ++i) {
        int r = __android_log_print(4, "t", "%s", lines[i]);
        if (r != (int)strlen(lines[i]))
            len += snprintf(report + len, sizeof report - len, "call %d: %d %s\n", i + 1, r, strerror(errno));
    }
    int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || pwrite(fd, report, len, 0) != (ssize_t)len)
        return 3;
    close(fd);
    return 0;
}
