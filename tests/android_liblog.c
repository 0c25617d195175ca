/* The header without the state file, in a process that also loads
 * Android's liblog: none of its checks binds to liblog. Here liblog's own
 * minimum priority is ERROR, yet the header's calls filter nothing, and
 * write on stdout through this library, which comes first. */
#define LOG_TAG "liblog"
#include <log/log.h>

#include "libtesk_android_log.h"

#include <stdio.h>

int main(void)
{
    __android_log_set_minimum_priority(ANDROID_LOG_ERROR);
    printf("loggable: %d\n", __android_log_is_loggable(ANDROID_LOG_INFO, LOG_TAG, ANDROID_LOG_INFO));
    __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "written on stdout\n");
    __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "%s\n", "printed on stdout");
    return 0;
}
