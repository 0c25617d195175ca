/* A program built against Android's own log library. Run with
 * libtesk_utils preloaded, its messages land on stdout among its printfs. */
#include <android/log.h>
#include <stdio.h>

int main(void)
{
    printf("before\n");
    __android_log_print(ANDROID_LOG_INFO, "preload", "from the log %d\n", 1);
    printf("between\n");
    __android_log_print(ANDROID_LOG_WARN, "preload", "This application is quiet\n");
    __android_log_print(ANDROID_LOG_ERROR, "preload", "from the log %d\n", 2);
    printf("after\n");
    return 0;
}
