/* Objects of two header versions in one process: this program (today's
 * header), liba.so and libb.so, each built from today's header or the
 * 1.1.0 one, with the state file in one or two of them as the build
 * chose. The program sets a logger and a minimum through Android's names
 * (bound to the first object that defines them), then each object writes
 * below and above that minimum; what reached the logger is marked L. */
#define LOG_TAG "main"
#include <log/log.h>

#include "libtesk_android_log.h"

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif
int a_write(int prio, const char *text);
int b_write(int prio, const char *text);
#ifdef __cplusplus
}
#endif

static void logger(const struct __android_logger_data *d, const char *m)
{
    (void)d;
    printf("L %s", m);
}

int main(void)
{
    __android_log_set_logger(logger);
    __android_log_set_minimum_priority(ANDROID_LOG_WARN);
    a_write(ANDROID_LOG_INFO, "a info\n");
    a_write(ANDROID_LOG_ERROR, "a error\n");
    b_write(ANDROID_LOG_INFO, "b info\n");
    b_write(ANDROID_LOG_ERROR, "b error\n");
    __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "main info\n");
    __android_log_write(ANDROID_LOG_ERROR, LOG_TAG, "main error\n");
    return 0;
}
