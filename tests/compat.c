/* Android code that includes both headers: they must agree, in C and C++. */
#include <android/log.h>
#include <stdio.h>

#include "libtesk_utils.h"

int main(void)
{
    int n = __android_log_print(ANDROID_LOG_INFO, "compat", "%s %d\n", "info", ANDROID_LOG_INFO);
    __android_log_print(ANDROID_LOG_ERROR, NULL, "This application is quiet %d\n", 1);
    __android_log_print(ANDROID_LOG_FATAL, "compat", "%s\n", libtesk_err_strs[LIBTESK_ERR_NOTIMPL]);
    printf("%d\n", n);
    return 0;
}
