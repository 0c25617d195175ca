#define LIBTESK_ANDROID_LOG_IMPLEMENTATION
#include <libtesk_android_log.h>
