/* A shared object of the program's, built as a, b and c (c is opened with
 * dlopen): each logs through the header under its own name. */
#include <log/log.h>

#include "libtesk_android_log.h"

#define PASTE(a, b) a##_##b
#define NAME(lib, f) PASTE(lib, f)
#define STR2(x) #x
#define STR(x) STR2(x)
#define API __attribute__((__visibility__("default")))

#ifdef __cplusplus
extern "C" {
#endif

API int NAME(LIB, write)(int prio, const char *text);
API int NAME(LIB, write)(int prio, const char *text) { return __android_log_write(prio, STR(LIB), text); }

API int NAME(LIB, loggable)(int prio);
API int NAME(LIB, loggable)(int prio) { return __android_log_is_loggable(prio, STR(LIB), ANDROID_LOG_INFO); }

API int NAME(LIB, buf_print)(int n);
API int NAME(LIB, buf_print)(int n) { return __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_WARN, STR(LIB), "%s=%d", STR(LIB), n); }

API void NAME(LIB, fatal)(void);
API void NAME(LIB, fatal)(void) { __android_log_assert("cond", STR(LIB), "fatal from %s\n", STR(LIB)); }

API int NAME(LIB, set_minimum)(int prio);
API int NAME(LIB, set_minimum)(int prio) { return __android_log_set_minimum_priority(prio); }

/* The logger's address taken here, in an object without the state. */
API void NAME(LIB, log_to_stderr)(void);
API void NAME(LIB, log_to_stderr)(void) { __android_log_set_logger(__android_log_stderr_logger); }
#ifdef __cplusplus
}
#endif
