/* Android's other log calls, compiled into the caller over __android_log_print: no new export. */
/* Opt-in, for code written for Android, with Android's headers on the include
 * path: it includes <android/log.h> (and the log/ headers that declare only
 * what it defines) for the prototypes. Each call is compiled into the code
 * that makes it, from __android_log_print and the C library. Calls only: a
 * program that takes the address of one of these functions may need
 * Android's library for it, unless it has the state file.
 *
 * The state file: one file of a program or shared library that defines
 * LIBTESK_ANDROID_LOG_IMPLEMENTATION and then includes this header defines
 * the process's logger, aborter, minimum priority and default tag, and the
 * ten calls that set and use them. Every file that includes the header sees
 * that state through one weak name of this library's own; without the file
 * the name is null and nothing is kept. __android_log_write(3) is the
 * reference. */
#ifndef __ASSEMBLER__ /* empty for the assembler: a setting that reaches .S files is harmless */
#ifndef LIBTESK_ANDROID_LOG_H
#define LIBTESK_ANDROID_LOG_H

#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <android/log.h>
#ifndef LOG_ID_DEFAULT
/* Older headers (Debian 11's android-liblog-dev 10.0.0) have no loggers,
 * aborters or their data, which the calls here are written against. */
#error "libtesk_android_log.h needs Android's log headers of platform-tools 29 or newer (android-liblog-dev of Debian 12 or later)"
#else
#include <log/log_id.h>
#include <log/log_properties.h>
#include <log/log_safetynet.h>
#endif

#if !defined(__GNUC__)
#error "libtesk_android_log.h needs GCC or clang: its calls are inline functions of theirs"
#elif !defined(__cplusplus) && defined(__STRICT_ANSI__) && (!defined(__STDC_VERSION__) || __STDC_VERSION__ < 199901L)
#error "libtesk_android_log.h needs C99 or later, or a GNU mode: it calls vsnprintf"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* glibc's pattern for its fortified stdio: an extern inline GNU function is
 * only ever inlined, never emitted, even at -O0 and even after Android's
 * plain declarations, so the program defines no symbol of Android's. Its
 * linkage is external: a porter's own C99 inline function may call it. */
#define LIBTESK_ANDROID_INLINE \
    extern __inline__ __attribute__((__always_inline__, __gnu_inline__))

/* glibc's vsnprintf throws nothing. Said so in C++, its call through a
 * pointer needs no unwinding code (g++ at -O0 would link the C++ runtime
 * for it). */
#if defined(__cplusplus) && defined(__GLIBC__) && __cplusplus >= 201103L
#define LIBTESK_ANDROID_NOTHROW noexcept
#elif defined(__cplusplus) && defined(__GLIBC__)
#define LIBTESK_ANDROID_NOTHROW throw()
#else
#define LIBTESK_ANDROID_NOTHROW
#endif

/* Null and casts in the spelling each language's warnings accept. */
#if defined(__cplusplus) && __cplusplus >= 201103L
#define LIBTESK_ANDROID_NULL nullptr
#elif defined(__cplusplus)
#define LIBTESK_ANDROID_NULL __null
#else
#define LIBTESK_ANDROID_NULL ((void *)0)
#endif
#ifdef __cplusplus
#define LIBTESK_ANDROID_CAST(type, x) static_cast<type>(x)
#else
#define LIBTESK_ANDROID_CAST(type, x) ((type)(x))
#endif

/* C++ calls through these pointers need no unwinding code (see above). */
#if defined(__cplusplus) && __cplusplus >= 201103L
#define LIBTESK_ANDROID_NOEXCEPT noexcept
#elif defined(__cplusplus)
#define LIBTESK_ANDROID_NOEXCEPT throw()
#else
#define LIBTESK_ANDROID_NOEXCEPT
#endif

/* What the header's calls reach of the process's state, which the state
 * file alone defines: the minimum priority (ANDROID_LOG_DEFAULT: none set,
 * read and written atomically), the write to the logger and the call of
 * the aborter. */
struct libtesk_android_log_state {
    int minimum;
    int (*write)(struct __android_logger_data *data, const char *message) LIBTESK_ANDROID_NOEXCEPT;
    void (*abort)(const char *message) LIBTESK_ANDROID_NOEXCEPT;
};
/* Weak: null where no state file is linked. A name of this library's own,
 * so that it never binds to Android's liblog in the same process. */
extern struct libtesk_android_log_state *libtesk_android_log_process_state(void)
    __attribute__((__weak__, __nothrow__, __visibility__("default")));

LIBTESK_ANDROID_INLINE struct libtesk_android_log_state *libtesk_android_log_current(void)
{
    return libtesk_android_log_process_state ? libtesk_android_log_process_state() : LIBTESK_ANDROID_NULL;
}

/* A message whose format (or text) begins with these 15 bytes is silenced,
 * as __android_log_print silences it. The empty asm hides where the text
 * came from: GCC would otherwise warn that an array shorter than 15 bytes
 * can never match (-Wstring-compare), though strncmp stops at its end. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_silenced(const char *libtesk_s)
{
    __asm__("" : "+r"(libtesk_s));
    return libtesk_s[0] == 'T' && strncmp(libtesk_s, "This application", 15) == 0;
}

/* Prints text as it stands: the library's own call with "%s" would test
 * the prefix on "%s", so the test is made here on the text. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_text(int libtesk_prio, const char *libtesk_tag,
                                                    const char *libtesk_text)
{
    if (!libtesk_text) {
        errno = EINVAL;
        return -1;
    }
    if (libtesk_android_log_silenced(libtesk_text))
        return 0;
    return __android_log_print(libtesk_prio, libtesk_tag, "%s", libtesk_text);
}

/* Where every writing call ends: with a state file, filtered by the minimum
 * priority and written to the logger; otherwise printed. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_deliver(int libtesk_buf_id, int libtesk_prio,
                                                       const char *libtesk_tag, const char *libtesk_text)
{
    struct libtesk_android_log_state *libtesk_state = libtesk_android_log_current();
    struct __android_logger_data libtesk_data;
    int libtesk_min;
    if (!libtesk_state)
        return libtesk_android_log_text(libtesk_prio, libtesk_tag, libtesk_text);
    libtesk_min = __atomic_load_n(&libtesk_state->minimum, __ATOMIC_RELAXED);
    if (libtesk_min != ANDROID_LOG_DEFAULT && libtesk_prio < libtesk_min)
        return 0;
    if (!libtesk_text) {
        errno = EINVAL;
        return -1;
    }
    libtesk_data.struct_size = sizeof libtesk_data;
    libtesk_data.buffer_id = libtesk_buf_id;
    libtesk_data.priority = libtesk_prio;
    libtesk_data.tag = libtesk_tag;
    libtesk_data.file = LIBTESK_ANDROID_NULL;
    libtesk_data.line = 0;
    return libtesk_state->write(&libtesk_data, libtesk_text);
}

LIBTESK_ANDROID_INLINE int __android_log_write(int libtesk_prio, const char *libtesk_tag,
                                               const char *libtesk_text)
{
    return libtesk_android_log_deliver(LOG_ID_DEFAULT, libtesk_prio, libtesk_tag, libtesk_text);
}

/* Formats as the library's call does: into a buffer of its size. The
 * volatile pointer hides which function it calls, so a build with
 * _FORTIFY_SOURCE cannot swap in the checking vsnprintf, which aborts on a
 * %n in a writable format: here the %n stores its count, as the library's
 * call does. On failure (EILSEQ, EOVERFLOW) the result is -1. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_format(char *libtesk_buf, const char *libtesk_fmt,
                                                      va_list libtesk_ap)
{
    int (*volatile libtesk_format)(char *, size_t, const char *, va_list)
        LIBTESK_ANDROID_NOTHROW = vsnprintf;
    int libtesk_errno = errno;
    if (libtesk_format(libtesk_buf, 256, libtesk_fmt, libtesk_ap) < 0)
        return -1;
    errno = libtesk_errno;
    return 0;
}

/* The library exports no va_list form: the message is formatted here and
 * delivered as text, which gives the same bytes, cut and result. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_vdeliver(int libtesk_buf_id, int libtesk_prio,
                                                        const char *libtesk_tag, const char *libtesk_fmt,
                                                        va_list libtesk_ap)
{
    char libtesk_buf[256];
    if (!libtesk_fmt) {
        errno = EINVAL;
        return -1;
    }
    if (!libtesk_android_log_current() && libtesk_android_log_silenced(libtesk_fmt))
        return 0;
    if (libtesk_android_log_format(libtesk_buf, libtesk_fmt, libtesk_ap) < 0)
        return -1;
    return libtesk_android_log_deliver(libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_buf);
}

LIBTESK_ANDROID_INLINE int __android_log_vprint(int libtesk_prio, const char *libtesk_tag,
                                                const char *libtesk_fmt, va_list libtesk_ap)
{
    return libtesk_android_log_vdeliver(LOG_ID_DEFAULT, libtesk_prio, libtesk_tag, libtesk_fmt, libtesk_ap);
}

LIBTESK_ANDROID_INLINE int __android_log_buf_write(int libtesk_buf_id, int libtesk_prio,
                                                   const char *libtesk_tag, const char *libtesk_text)
{
    return libtesk_android_log_deliver(libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_text);
}

/* Android's rule: a minimum priority set for the process decides; none
 * set, default_prio does. Without a state file nothing is filtered. */
LIBTESK_ANDROID_INLINE int __android_log_is_loggable(int libtesk_prio, const char *libtesk_tag,
                                                     int libtesk_default_prio)
{
    struct libtesk_android_log_state *libtesk_state = libtesk_android_log_current();
    int libtesk_min;
    (void)libtesk_tag;
    if (!libtesk_state)
        return 1;
    libtesk_min = __atomic_load_n(&libtesk_state->minimum, __ATOMIC_RELAXED);
    return libtesk_prio >= (libtesk_min != ANDROID_LOG_DEFAULT ? libtesk_min : libtesk_default_prio);
}

LIBTESK_ANDROID_INLINE int __android_log_is_loggable_len(int libtesk_prio, const char *libtesk_tag,
                                                         size_t libtesk_len, int libtesk_default_prio)
{
    (void)libtesk_len;
    return __android_log_is_loggable(libtesk_prio, libtesk_tag, libtesk_default_prio);
}

/* The aborter: stdout flushed first, or a message still in its buffer would
 * be lost. */
LIBTESK_ANDROID_INLINE void __android_log_default_aborter(const char *libtesk_message)
{
    (void)libtesk_message;
    fflush(stdout);
    abort();
}

/* Where an assertion ends: its message (if any) written as the writing
 * calls write it, then the aborter that was set, else the default; should
 * a set one return, still abort. */
LIBTESK_ANDROID_INLINE __attribute__((__noreturn__)) void libtesk_android_log_fatal(const char *libtesk_tag,
                                                                                    const char *libtesk_message)
{
    struct libtesk_android_log_state *libtesk_state = libtesk_android_log_current();
    if (libtesk_message)
        libtesk_android_log_deliver(LOG_ID_DEFAULT, ANDROID_LOG_FATAL, libtesk_tag, libtesk_message);
    if (libtesk_state)
        libtesk_state->abort(libtesk_message ? libtesk_message : "");
    fflush(stdout);
    abort();
}

/* The loggers: logd's prints as __android_log_print prints; stderr's writes
 * the message and a newline on standard error. */
LIBTESK_ANDROID_INLINE void __android_log_logd_logger(const struct __android_logger_data *libtesk_data,
                                                      const char *libtesk_message)
{
    (void)libtesk_data;
    libtesk_android_log_text(ANDROID_LOG_DEFAULT, LIBTESK_ANDROID_NULL, libtesk_message);
}

LIBTESK_ANDROID_INLINE void __android_log_stderr_logger(const struct __android_logger_data *libtesk_data,
                                                        const char *libtesk_message)
{
    (void)libtesk_data;
    if (libtesk_message)
        fprintf(stderr, "%s\n", libtesk_message);
}

/* Stateless answers of a system with no Android log daemon: nothing to
 * close, a machine its owner may debug, the buffers by the names of
 * log_id_t. */
LIBTESK_ANDROID_INLINE void __android_log_close(void) {}

LIBTESK_ANDROID_INLINE int __android_log_is_debuggable(void) { return 1; }

LIBTESK_ANDROID_INLINE const char *android_log_id_to_name(log_id_t libtesk_id)
{
    switch (libtesk_id) {
    case LOG_ID_MAIN: return "main";
    case LOG_ID_RADIO: return "radio";
    case LOG_ID_EVENTS: return "events";
    case LOG_ID_SYSTEM: return "system";
    case LOG_ID_CRASH: return "crash";
    case LOG_ID_STATS: return "stats";
    case LOG_ID_SECURITY: return "security";
    case LOG_ID_KERNEL: return "kernel";
    default: return LIBTESK_ANDROID_NULL;
    }
}

LIBTESK_ANDROID_INLINE log_id_t android_name_to_log_id(const char *libtesk_name)
{
    int libtesk_id;
    if (libtesk_name) {
        for (libtesk_id = LOG_ID_MIN; libtesk_id < LOG_ID_MAX; libtesk_id++) {
            const char *libtesk_known = android_log_id_to_name(LIBTESK_ANDROID_CAST(log_id_t, libtesk_id));
            if (strcmp(libtesk_name, libtesk_known) == 0)
                return LIBTESK_ANDROID_CAST(log_id_t, libtesk_id);
        }
    }
    return LOG_ID_MAX;
}

/* An event is not text: it is not kept, and nothing is printed. */
LIBTESK_ANDROID_INLINE int __android_log_error_write(int libtesk_tag, const char *libtesk_sub_tag,
                                                     int32_t libtesk_uid, const char *libtesk_data,
                                                     uint32_t libtesk_len)
{
    (void)libtesk_tag;
    (void)libtesk_sub_tag;
    (void)libtesk_uid;
    (void)libtesk_data;
    (void)libtesk_len;
    return 0;
}

#if defined(__clang__)
/* clang has no __builtin_va_arg_pack, and inlines no function that takes
 * its own variable arguments: the two variadic calls are renamed to weak
 * hidden functions of each shared object (names of this library's own,
 * with external linkage, so a porter's own inline function may call
 * them). A name, not a function-like macro, so that Android's headers may
 * still redeclare them after this one. */
#define __android_log_buf_print libtesk_android_log_buf_print
#define __android_log_assert libtesk_android_log_assert
#define LIBTESK_ANDROID_WEAK __attribute__((__weak__, __visibility__("hidden")))

LIBTESK_ANDROID_WEAK __attribute__((__format__(__printf__, 4, 5))) int
libtesk_android_log_buf_print(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                              const char *libtesk_fmt, ...);
LIBTESK_ANDROID_WEAK int libtesk_android_log_buf_print(int libtesk_buf_id, int libtesk_prio,
                                                       const char *libtesk_tag, const char *libtesk_fmt, ...)
{
    va_list libtesk_ap;
    int libtesk_n;
    va_start(libtesk_ap, libtesk_fmt);
    libtesk_n = libtesk_android_log_vdeliver(libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_fmt, libtesk_ap);
    va_end(libtesk_ap);
    return libtesk_n;
}

LIBTESK_ANDROID_WEAK __attribute__((__noreturn__, __format__(__printf__, 3, 4))) void
libtesk_android_log_assert(const char *libtesk_cond, const char *libtesk_tag, const char *libtesk_fmt, ...);
LIBTESK_ANDROID_WEAK void libtesk_android_log_assert(const char *libtesk_cond, const char *libtesk_tag,
                                                     const char *libtesk_fmt, ...)
{
    char libtesk_buf[256];
    const char *libtesk_message = libtesk_cond;
    va_list libtesk_ap;
    if (libtesk_fmt) {
        va_start(libtesk_ap, libtesk_fmt);
        if (!libtesk_android_log_current())
            libtesk_android_log_vdeliver(LOG_ID_DEFAULT, ANDROID_LOG_FATAL, libtesk_tag, libtesk_fmt, libtesk_ap);
        else if (libtesk_android_log_format(libtesk_buf, libtesk_fmt, libtesk_ap) < 0)
            libtesk_buf[0] = '\0';
        va_end(libtesk_ap);
        if (!libtesk_android_log_current())
            libtesk_android_log_fatal(libtesk_tag, LIBTESK_ANDROID_NULL);
        libtesk_message = libtesk_buf;
    }
    libtesk_android_log_fatal(libtesk_tag, libtesk_message);
}
#undef LIBTESK_ANDROID_WEAK
#else
/* GCC forwards the variable arguments of an inlined call as they are. The
 * caller's format is checked at the call, against Android's prototype: the
 * forwarded one is not a literal, and needs no second check. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
LIBTESK_ANDROID_INLINE int __android_log_buf_print(int libtesk_buf_id, int libtesk_prio,
                                                   const char *libtesk_tag,
                                                   const char *libtesk_fmt, ...)
{
    /* As in libtesk_android_log_format: the pointer keeps %n working. */
    int (*volatile libtesk_format)(char *, size_t, const char *, ...) LIBTESK_ANDROID_NOTHROW = snprintf;
    char libtesk_buf[256];
    int libtesk_errno = errno;
    if (!libtesk_android_log_current())
        return __android_log_print(libtesk_prio, libtesk_tag, libtesk_fmt, __builtin_va_arg_pack());
    if (!libtesk_fmt) {
        errno = EINVAL;
        return -1;
    }
    if (libtesk_format(libtesk_buf, sizeof libtesk_buf, libtesk_fmt, __builtin_va_arg_pack()) < 0)
        return -1;
    errno = libtesk_errno;
    return libtesk_android_log_deliver(libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_buf);
}

LIBTESK_ANDROID_INLINE void __android_log_assert(const char *libtesk_cond, const char *libtesk_tag,
                                                 const char *libtesk_fmt, ...)
{
    int (*volatile libtesk_format)(char *, size_t, const char *, ...) LIBTESK_ANDROID_NOTHROW = snprintf;
    char libtesk_buf[256];
    const char *libtesk_message = libtesk_cond;
    if (!libtesk_android_log_current()) {
        if (libtesk_fmt)
            __android_log_print(ANDROID_LOG_FATAL, libtesk_tag, libtesk_fmt, __builtin_va_arg_pack());
        else if (libtesk_cond)
            libtesk_android_log_text(ANDROID_LOG_FATAL, libtesk_tag, libtesk_cond);
        libtesk_android_log_fatal(libtesk_tag, LIBTESK_ANDROID_NULL);
    }
    if (libtesk_fmt) {
        if (libtesk_format(libtesk_buf, sizeof libtesk_buf, libtesk_fmt, __builtin_va_arg_pack()) < 0)
            libtesk_buf[0] = '\0';
        libtesk_message = libtesk_buf;
    }
    libtesk_android_log_fatal(libtesk_tag, libtesk_message);
}
#pragma GCC diagnostic pop
#endif

#ifdef __cplusplus
}
#endif

/* Set last: an inclusion nested in this one (through Android's header, when
 * the setting's folder brings this one in there) skips the parts below. */
#define LIBTESK_ANDROID_LOG_DEFINED
#endif /* LIBTESK_ANDROID_LOG_H */

/* The calls that <log/log.h> alone declares, defined once it has been
 * included: before it, their definitions would make its declarations
 * redundant. Android's LOG_EVENT_INT marks it. */
#if defined(LIBTESK_ANDROID_LOG_DEFINED) && defined(LOG_EVENT_INT) && !defined(LIBTESK_ANDROID_LOG_EVENTS)
#define LIBTESK_ANDROID_LOG_EVENTS
#ifdef __cplusplus
extern "C" {
#endif
/* Log time is on the realtime clock: Linux's clock 0, which a strict C
 * build's <time.h> does not name. */
#ifdef __linux__
LIBTESK_ANDROID_INLINE clockid_t android_log_clockid(void) { return 0; }
#endif

/* An event is not text: it is not kept, and nothing is printed. */
LIBTESK_ANDROID_INLINE int __android_log_bwrite(int32_t libtesk_tag, const void *libtesk_payload, size_t libtesk_len)
{
    (void)libtesk_tag;
    (void)libtesk_payload;
    (void)libtesk_len;
    return 0;
}

LIBTESK_ANDROID_INLINE int __android_log_btwrite(int32_t libtesk_tag, char libtesk_type,
                                                 const void *libtesk_payload, size_t libtesk_len)
{
    (void)libtesk_type;
    return __android_log_bwrite(libtesk_tag, libtesk_payload, libtesk_len);
}

LIBTESK_ANDROID_INLINE int __android_log_bswrite(int32_t libtesk_tag, const char *libtesk_payload)
{
    (void)libtesk_tag;
    (void)libtesk_payload;
    return 0;
}

LIBTESK_ANDROID_INLINE int __android_log_stats_bwrite(int32_t libtesk_tag, const void *libtesk_payload,
                                                      size_t libtesk_len)
{
    return __android_log_bwrite(libtesk_tag, libtesk_payload, libtesk_len);
}
#ifdef __cplusplus
}
#endif
#endif /* LIBTESK_ANDROID_LOG_EVENTS */

/* The state file's part: the state itself, and the ten calls, each with
 * default visibility whatever the build's -fvisibility, so that every
 * shared object of the process finds the same ones. Reached also where the
 * header was included (or forced in) before the file's own #define. */
#if defined(LIBTESK_ANDROID_LOG_DEFINED) && defined(LIBTESK_ANDROID_LOG_IMPLEMENTATION) && \
    !defined(LIBTESK_ANDROID_LOG_IMPLEMENTED)
#define LIBTESK_ANDROID_LOG_IMPLEMENTED
#ifdef __cplusplus
extern "C" {
#endif
#define LIBTESK_ANDROID_EXPORT __attribute__((__visibility__("default")))
/* Android's own declarations of these are not all prototypes in C, and a
 * porter's -Wmissing-declarations would flag the definitions. */
#pragma GCC diagnostic push
#ifndef __cplusplus
#pragma GCC diagnostic ignored "-Wmissing-prototypes"
#endif
#pragma GCC diagnostic ignored "-Wmissing-declarations"

/* The logger, aborter and default tag: null for the defaults. Each is
 * read and written atomically. */
static __android_logger_function libtesk_android_log_logger;
static __android_aborter_function libtesk_android_log_aborter;
static const char *libtesk_android_log_default_tag;
/* Every default tag copied, newest first, each block's first word the one
 * before: none is freed, as a reader may still hold any, but all stay
 * reachable. */
static void *libtesk_android_log_tags;

/* The default tag: glibc's and musl's name for the program, as
 * getprogname() gives it, under a name that no feature-test macro hides. */
extern char *libtesk_android_log_progname __asm__("program_invocation_short_name");

/* A message with its data to the logger, a missing tag filled in; with no
 * logger, printed. What the logger was given counts as written. */
static int libtesk_android_log_write_state(struct __android_logger_data *libtesk_data,
                                           const char *libtesk_message) LIBTESK_ANDROID_NOEXCEPT
{
    __android_logger_function libtesk_logger = __atomic_load_n(&libtesk_android_log_logger, __ATOMIC_ACQUIRE);
    struct __android_logger_data libtesk_copy;
    size_t libtesk_len;
    if (!libtesk_logger)
        return libtesk_android_log_text(ANDROID_LOG_DEFAULT, LIBTESK_ANDROID_NULL, libtesk_message);
    if (libtesk_data) {
        libtesk_copy = *libtesk_data;
    } else {
        memset(&libtesk_copy, 0, sizeof libtesk_copy);
        libtesk_copy.struct_size = sizeof libtesk_copy;
        libtesk_copy.buffer_id = LOG_ID_DEFAULT;
        libtesk_copy.priority = ANDROID_LOG_DEFAULT;
    }
    if (!libtesk_copy.tag)
        libtesk_copy.tag = __atomic_load_n(&libtesk_android_log_default_tag, __ATOMIC_ACQUIRE);
    if (!libtesk_copy.tag)
        libtesk_copy.tag = libtesk_android_log_progname;
    if (!libtesk_message)
        libtesk_message = "";
    libtesk_logger(&libtesk_copy, libtesk_message);
    libtesk_len = strlen(libtesk_message);
    return libtesk_len > INT_MAX ? INT_MAX : LIBTESK_ANDROID_CAST(int, libtesk_len);
}

static void libtesk_android_log_abort_state(const char *libtesk_message) LIBTESK_ANDROID_NOEXCEPT
{
    __android_aborter_function libtesk_aborter = __atomic_load_n(&libtesk_android_log_aborter, __ATOMIC_ACQUIRE);
    if (libtesk_aborter)
        libtesk_aborter(libtesk_message);
    fflush(stdout);
    abort();
}

static struct libtesk_android_log_state libtesk_android_log_the_state = {
    ANDROID_LOG_DEFAULT, libtesk_android_log_write_state, libtesk_android_log_abort_state};

LIBTESK_ANDROID_EXPORT __attribute__((__nothrow__)) struct libtesk_android_log_state *
libtesk_android_log_process_state(void)
{
    return &libtesk_android_log_the_state;
}

LIBTESK_ANDROID_EXPORT void __android_log_set_logger(__android_logger_function libtesk_logger)
{
    __atomic_store_n(&libtesk_android_log_logger, libtesk_logger, __ATOMIC_RELEASE);
}

/* The three calls that the header also defines inline are emitted here
 * under their own names (an asm label: C forbids a second definition), so
 * that a taken address of one resolves to this file. Each repeats its
 * body: clang would take a call of the inline one for a call of itself. */
void libtesk_android_log_logd_logger(const struct __android_logger_data *, const char *)
    __asm__("__android_log_logd_logger");
LIBTESK_ANDROID_EXPORT void libtesk_android_log_logd_logger(const struct __android_logger_data *libtesk_data,
                                                            const char *libtesk_message)
{
    (void)libtesk_data;
    libtesk_android_log_text(ANDROID_LOG_DEFAULT, LIBTESK_ANDROID_NULL, libtesk_message);
}

void libtesk_android_log_stderr_logger(const struct __android_logger_data *, const char *)
    __asm__("__android_log_stderr_logger");
LIBTESK_ANDROID_EXPORT void libtesk_android_log_stderr_logger(const struct __android_logger_data *libtesk_data,
                                                              const char *libtesk_message)
{
    (void)libtesk_data;
    if (libtesk_message)
        fprintf(stderr, "%s\n", libtesk_message);
}

void libtesk_android_log_default_aborter(const char *) __asm__("__android_log_default_aborter");
LIBTESK_ANDROID_EXPORT void libtesk_android_log_default_aborter(const char *libtesk_message)
{
    (void)libtesk_message;
    fflush(stdout);
    abort();
}

/* Loggability was checked by the caller, as Android's header says. */
LIBTESK_ANDROID_EXPORT void __android_log_write_logger_data(struct __android_logger_data *libtesk_data,
                                                            const char *libtesk_message)
{
    libtesk_android_log_write_state(libtesk_data, libtesk_message);
}

LIBTESK_ANDROID_EXPORT void __android_log_set_aborter(__android_aborter_function libtesk_aborter)
{
    __atomic_store_n(&libtesk_android_log_aborter, libtesk_aborter, __ATOMIC_RELEASE);
}

LIBTESK_ANDROID_EXPORT void __android_log_call_aborter(const char *libtesk_message)
{
    libtesk_android_log_abort_state(libtesk_message);
}

LIBTESK_ANDROID_EXPORT int __android_log_set_minimum_priority(int libtesk_priority)
{
    return __atomic_exchange_n(&libtesk_android_log_the_state.minimum, libtesk_priority, __ATOMIC_RELAXED);
}

LIBTESK_ANDROID_EXPORT int __android_log_get_minimum_priority(void)
{
    return __atomic_load_n(&libtesk_android_log_the_state.minimum, __ATOMIC_RELAXED);
}

/* Copied, as the caller's string may not outlive the call; a copy it
 * replaces is kept, since another thread may still be reading it, so the
 * tag in force is not copied again. Out of memory, the tag stays as it was. */
LIBTESK_ANDROID_EXPORT void __android_log_set_default_tag(const char *libtesk_tag)
{
    char *libtesk_copy = LIBTESK_ANDROID_NULL;
    if (libtesk_tag) {
        const char *libtesk_now = __atomic_load_n(&libtesk_android_log_default_tag, __ATOMIC_ACQUIRE);
        size_t libtesk_size = strlen(libtesk_tag) + 1;
        void *libtesk_block, *libtesk_head;
        if (libtesk_now && strcmp(libtesk_now, libtesk_tag) == 0)
            return;
        libtesk_block = malloc(sizeof libtesk_head + libtesk_size);
        if (!libtesk_block)
            return;
        libtesk_copy = LIBTESK_ANDROID_CAST(char *, libtesk_block) + sizeof libtesk_head;
        memcpy(libtesk_copy, libtesk_tag, libtesk_size);
        libtesk_head = __atomic_load_n(&libtesk_android_log_tags, __ATOMIC_RELAXED);
        do
            memcpy(libtesk_block, &libtesk_head, sizeof libtesk_head);
        while (!__atomic_compare_exchange_n(&libtesk_android_log_tags, &libtesk_head, libtesk_block, 1,
                                            __ATOMIC_RELEASE, __ATOMIC_RELAXED));
    }
    __atomic_store_n(&libtesk_android_log_default_tag, libtesk_copy, __ATOMIC_RELEASE);
}
#pragma GCC diagnostic pop
#undef LIBTESK_ANDROID_EXPORT
#ifdef __cplusplus
}
#endif
#endif /* LIBTESK_ANDROID_LOG_IMPLEMENTATION */
#endif /* __ASSEMBLER__ */
