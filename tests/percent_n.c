/* %n in a format held in writable memory: stored, as plain vsnprintf does,
 * whatever hardening flags built the library or this program. */
#include <stdio.h>

#include "libtesk_utils.h"

int main(void)
{
    static char fmt[] = "abc%n|\n";
    int count = -1;
    int n = __android_log_print(4, "percent_n", fmt, &count);
    printf("%d %d\n", n, count);
    return n == 5 && count == 3 ? 0 : 1;
}
