/* What a porter's strict build compiles: -std=c11 or -std=c++17 with
 * -pedantic-errors and every warning that android_strict.sh turns on. Each
 * function calls the header as the fault it guards against was found: an
 * array shorter than the 15 silenced bytes, a short format through a
 * va_list wrapper, and a C99 inline function of external linkage (as
 * shared Android headers have) that asserts. The file then becomes the
 * state file, after the header was included. Compiled, not run. */
#define LOG_TAG "strict"
#include <log/log.h>
#include <log/log_event_list.h>
#include <log/log_properties.h>
#include <log/logprint.h>

#include "libtesk_android_log.h"

#include <stdarg.h>

static char short_text[8] = "short\n";
int short_array(void);
int short_array(void)
{
    return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, short_text);
}

static char short_fmt[] = "%d\n";
static int vlog(const char *fmt, ...) __attribute__((__format__(__printf__, 1, 2)));
static int vlog(const char *fmt, ...)
{
    va_list ap;
    int n;
    va_start(ap, fmt);
    n = __android_log_vprint(ANDROID_LOG_INFO, LOG_TAG, fmt, ap);
    va_end(ap);
    return n;
}
int short_format(void);
int short_format(void)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return vlog(short_fmt, 1);
#pragma GCC diagnostic pop
}

inline int porter_checked(int x)
{
    LOG_ALWAYS_FATAL_IF(x < 0, "negative: %d", x);
    return __android_log_buf_print(LOG_ID_SYSTEM, ANDROID_LOG_INFO, LOG_TAG, "%d", x);
}

int every_call(void);
int every_call(void)
{
#if LIBTESK_ANDROID_LOG_API == 29
    struct __android_logger_data data = {sizeof data, LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, LOG_TAG, 1};
#define LOGGER(f) f(&data, "m")
#define WRITE_MESSAGE() __android_log_write_logger_data(&data, "m")
#else
    struct __android_log_message data = {sizeof data, LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, LOG_TAG, 1, "m"};
#define LOGGER(f) f(&data)
#define WRITE_MESSAGE() __android_log_write_log_message(&data)
#endif
    int n = 0;
    LOG_EVENT_INT(1, 2);
    LOG_EVENT_LONG(1, 2);
    LOG_EVENT_FLOAT(1, 2.0f);
    LOG_EVENT_STRING(1, "s");
    n += __android_log_bwrite(1, "", 0) + __android_log_stats_bwrite(1, "", 0);
    n += android_errorWriteLog(1, "sub") + android_errorWriteWithInfoLog(1, "sub", 0, "", 0);
    n += __android_log_is_debuggable() + __android_log_is_loggable(ANDROID_LOG_INFO, LOG_TAG, ANDROID_LOG_INFO);
    n += __android_log_is_loggable_len(ANDROID_LOG_INFO, LOG_TAG, 6, ANDROID_LOG_INFO);
    n += android_name_to_log_id(android_log_id_to_name(LOG_ID_MAIN));
#if LIBTESK_ANDROID_LOG_API == 29
    n += android_log_clockid();
#endif
    LOGGER(__android_log_logd_logger);
    LOGGER(__android_log_stderr_logger);
    __android_log_close();
    __android_log_set_logger(__android_log_logd_logger);
    WRITE_MESSAGE();
    __android_log_set_minimum_priority(__android_log_get_minimum_priority());
    __android_log_set_default_tag(LOG_TAG);
    __android_log_set_aborter(__android_log_default_aborter);
    if (n < 0)
        __android_log_call_aborter("n");
    return n + porter_checked(n);
}

#define LIBTESK_ANDROID_LOG_IMPLEMENTATION
#include "libtesk_android_log.h"
