/* The state file, as a porter writes it. */
#define LIBTESK_ANDROID_LOG_IMPLEMENTATION
#include "libtesk_android_log.h"
