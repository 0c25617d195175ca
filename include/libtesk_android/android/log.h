/* Android's <android/log.h>, then libtesk_android_log.h: this folder, first
 * on the include path, brings the opt-in header into every file that
 * includes Android's, where the file includes it (after its own
 * feature-test macros). */
#pragma GCC system_header
#include_next <android/log.h>
#include "../../libtesk_android_log.h"
