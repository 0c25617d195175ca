/* Android's <log/log.h>, then libtesk_android_log.h again, for the calls
 * that only <log/log.h> declares. */
#pragma GCC system_header
#include_next <log/log.h>
#include "../../libtesk_android_log.h"
