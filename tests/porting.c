/* Android code as it is usually written: the ALOG macros of <log/log.h>,
 * here with libtesk_utils.h included first. Built with Android's headers
 * as system headers and -Wredundant-decls, linked to this library alone. */
#include "libtesk_utils.h"

#define LOG_TAG "porting"
#define LOG_NDEBUG 0
#include <log/log.h>

int main(void)
{
    ALOGV("verbose %d", 1);
    ALOGD("debug %s", "two");
    ALOGI("info\n");
    ALOGW("This application warns"); /* silenced */
    ALOGE_IF(1 + 1 == 2, "error %c", '!');
    LOG_PRI(ANDROID_LOG_FATAL, "t", "%s\n", "pri");
    return 0;
}
