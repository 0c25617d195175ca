/* The state file as a porter writes it, here after the header was already
 * included (as a forced include would bring it in). */
#include "libtesk_android_log.h"

#define LIBTESK_ANDROID_LOG_IMPLEMENTATION
#include "libtesk_android_log.h"
