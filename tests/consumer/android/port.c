/* A file with its own feature-test macro: asprintf stays declared, as
 * the setting brings the header in only where Android's is included. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>

#define LOG_TAG "port"
#include <log/log.h>

int port_run(void);
int port_run(void)
{
    char *s;
    int loggable;
    if (asprintf(&s, "%s", "asprintf kept\n") < 0)
        return 1;
    __android_log_write(ANDROID_LOG_WARN, LOG_TAG, s);
    __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "filtered\n");
    free(s);
    loggable = __android_log_is_loggable(ANDROID_LOG_INFO, LOG_TAG, ANDROID_LOG_VERBOSE);
    LOG_EVENT_INT(1, loggable);
    return loggable;
}
