/* The state file as a porter writes it, here after the header was already
 * included (as the setting brings it in with Android's header). */
#include <android/log.h>

#define LIBTESK_ANDROID_LOG_IMPLEMENTATION
#include "libtesk_android_log.h"
