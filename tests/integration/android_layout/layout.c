/* Each of Android's headers that the setting's folder wraps, through the
 * target's folders alone. */
#include <android/log.h>
#include <log/log.h>

int libtesk_layout(void);
int libtesk_layout(void) { return ANDROID_LOG_INFO + LOG_ID_MAIN; }
