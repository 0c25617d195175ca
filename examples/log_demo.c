/* Code written for Android's logging interface, running on GNU/Linux. */
#include <stdio.h>

#include "libtesk_utils.h"

/* Android's priorities, as <android/log.h> numbers them. */
enum { LOG_INFO = 4, LOG_WARN = 5 };

#define LOG_TAG "log_demo"
#define LOGI(...) __android_log_print(LOG_INFO, LOG_TAG, __VA_ARGS__)
#define LOGW(...) __android_log_print(LOG_WARN, LOG_TAG, __VA_ARGS__)

int main(void)
{
    LOGI("log_demo %d.%d starting\n", 1, 0);
    LOGW("This application is noisy: %d\n", 42); /* silenced: returns 0 */

    for (int e = LIBTESK_ERR_NONE; e < LIBTESK_ERR_COUNT; ++e)
        LOGI("error %d: %s\n", e, libtesk_err_strs[e]);

    int n = LOGI("%d%% done\n", 100);
    printf("the last message took %d bytes\n", n);
    return 0;
}
