/* Android's other log calls, compiled into the caller over the C library: no new export. */
/* Opt-in, for code written for Android, with Android's headers on the include
 * path: it includes <android/log.h> (and the log/ headers that declare only
 * what it defines) for the prototypes, of Debian 12's API generation
 * (android-liblog-dev 29) or of Debian 13's (34), whichever was found. Each
 * call is compiled into the code that makes it; a message is printed on
 * stdout under __android_log_print's rules. Calls only: without the state
 * file, a program that takes the address of one of these functions needs
 * Android's library for it.
 *
 * The header has three parts, each under a guard of its own:
 *  1. the calls (below, under LIBTESK_ANDROID_LOG_H);
 *  2. the event calls that only <log/log.h> declares, defined where that
 *     header was included first (or when this one is included again after
 *     it): before it, their definitions would make its declarations
 *     redundant;
 *  3. the state file: one file of a program or shared library that
 *     defines LIBTESK_ANDROID_LOG_IMPLEMENTATION and then includes this
 *     header defines the process's logger, aborter, minimum priority and
 *     default tag, the ten calls that set and use them, and gives the two
 *     loggers and the default aborter an address. Every file that includes
 *     the header sees that state through three weak functions of this
 *     library's own; without the file they are null and nothing is kept.
 * __android_log_write(3) is the reference. */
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

/* With Android's folder given by -I, Debian 12's log/log_id.h declares
 * __android_log_buf_write and _buf_print again after <android/log.h>: the
 * header brings it in, so its redundancy is the header's to silence. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wredundant-decls"
#include <android/log.h>
/* The API generation, told by what <android/log.h> defines: Debian 12's
 * (29) makes LOG_ID_DEFAULT a macro; Debian 11's (10) has neither it nor
 * the loggers, but marks log_id_t with log_id_t_defined; Debian 13's (34,
 * Android 11's final form) is what remains, LOG_ID_DEFAULT an enumerator. */
#if defined(LOG_ID_DEFAULT)
#define LIBTESK_ANDROID_LOG_API 29
#elif defined(log_id_t_defined)
#error "libtesk_android_log.h needs Android's log headers of platform-tools 29 or newer (android-liblog-dev of Debian 12 or later)"
#else
#define LIBTESK_ANDROID_LOG_API 30
#endif
/* Without a generation the rest is left out: the #error is the one
 * message. */
#ifdef LIBTESK_ANDROID_LOG_API
#include <log/log_id.h>
#include <log/log_properties.h>
#include <log/log_safetynet.h>
#endif
#pragma GCC diagnostic pop
#ifdef LIBTESK_ANDROID_LOG_API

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
 * plain declarations, so the program defines no symbol of Android's and a
 * file that calls none gains nothing. Its linkage is external: a porter's
 * own C99 inline function may call it. */
#define LIBTESK_ANDROID_INLINE extern __inline__ __attribute__((__always_inline__, __gnu_inline__))

/* glibc declares its stdio as throwing nothing. Said so in C++, a call of
 * it through a pointer needs no unwinding code (g++ at -O0 would link the
 * C++ runtime for it). */
#if defined(__cplusplus) && defined(__GLIBC__) && __cplusplus >= 201103L
#define LIBTESK_ANDROID_NOEXCEPT noexcept
#elif defined(__cplusplus) && defined(__GLIBC__)
#define LIBTESK_ANDROID_NOEXCEPT throw()
#else
#define LIBTESK_ANDROID_NOEXCEPT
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

/* Each generation's types and prototypes: the message handed to a logger
 * (29: its data, and the text beside it; 30: one struct holding both), the
 * parameters of a logger, and the type of a minimum priority. */
#if LIBTESK_ANDROID_LOG_API == 29
#define LIBTESK_ANDROID_LOGGER_PARAMS                                                               \
    const struct __android_logger_data *libtesk_data, const char *libtesk_message
#define LIBTESK_ANDROID_LOGGER_TEXT(data) libtesk_message
typedef int libtesk_android_log_priority;
#else
#define LIBTESK_ANDROID_LOGGER_PARAMS const struct __android_log_message *libtesk_data
#define LIBTESK_ANDROID_LOGGER_TEXT(data) ((data) ? (data)->message : LIBTESK_ANDROID_NULL)
typedef int32_t libtesk_android_log_priority;
#endif

/* What the header's calls reach of the process's state, which the state
 * file alone defines: weak, so null where no state file is linked; names
 * of this library's own, so that none binds to Android's liblog in the
 * same process. Each is a function, so that no object reads another's
 * layout: a change to any of them takes new names, and an object built
 * from another version of the header sees no state rather than a wrong
 * one (1.1.0's single libtesk_android_log_process_state is another name).
 *   _v2_minimum: the minimum priority set, ANDROID_LOG_DEFAULT for none;
 *   _v2_write:   a message that passed the silencing and the minimum, to
 *                the logger set (its tag filled in) or to stdout; returns
 *                what a writing call returns;
 *   _v2_abort:   stdout flushed, then the aborter set (or the default);
 *                returns if that returns. */
#define LIBTESK_ANDROID_STATE_CALL __attribute__((__weak__, __nothrow__, __visibility__("default")))
extern int libtesk_android_log_v2_minimum(void) LIBTESK_ANDROID_STATE_CALL;
extern int libtesk_android_log_v2_write(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                                        const char *libtesk_file, unsigned int libtesk_line,
                                        const char *libtesk_text) LIBTESK_ANDROID_STATE_CALL;
extern void libtesk_android_log_v2_abort(const char *libtesk_message) LIBTESK_ANDROID_STATE_CALL;

/* A message whose format (formatted calls) or text (text calls) begins
 * with these 15 bytes is silenced, as __android_log_print silences a
 * format. The empty asm hides where the text came from: GCC would
 * otherwise warn that an array shorter than 15 bytes can never match
 * (-Wstring-compare), though strncmp stops at its end. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_silenced(const char *libtesk_s)
{
    __asm__("" : "+r"(libtesk_s));
    return libtesk_s[0] == 'T' && strncmp(libtesk_s, "This application", 15) == 0;
}

/* Below the minimum priority set, if one is set: never formatted, never
 * written. No state file, no minimum. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_filtered(int libtesk_prio)
{
    int libtesk_min;
    if (!libtesk_android_log_v2_minimum)
        return 0;
    libtesk_min = libtesk_android_log_v2_minimum();
    return libtesk_min != ANDROID_LOG_DEFAULT && libtesk_prio < libtesk_min;
}

/* The one place where the header writes on stdout, under the rules of
 * __android_log_print: at most 255 bytes, in one locked stdio call (fputs:
 * glibc's fwrite counts what it buffered when a line-buffered stream's
 * flush fails), no heap; the bytes written, or -1 with errno; errno kept
 * on success. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_stdout(const char *libtesk_text)
{
    char libtesk_buf[256];
    size_t libtesk_len;
    int libtesk_errno = errno;
    /* As in _silenced: GCC would warn of the cut's copy in a call whose
     * text is shorter, where the copy is never made. */
    __asm__("" : "+r"(libtesk_text));
    libtesk_len = strlen(libtesk_text);
    if (libtesk_len == 0)
        return 0;
    if (libtesk_len > 255) {
        libtesk_len = 255;
        memcpy(libtesk_buf, libtesk_text, libtesk_len);
        libtesk_buf[libtesk_len] = '\0';
        libtesk_text = libtesk_buf;
    }
    errno = 0;
    if (fputs(libtesk_text, stdout) == EOF) {
        /* A wide-oriented stream refuses bytes without a word. */
        if (errno == 0)
            errno = EIO;
        return -1;
    }
    errno = libtesk_errno;
    return LIBTESK_ANDROID_CAST(int, libtesk_len);
}

/* Where every message that passed the silencing and the minimum goes:
 * with a state file, to its logger; otherwise to stdout. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_emit(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                                                    const char *libtesk_text)
{
    if (libtesk_android_log_v2_write)
        return libtesk_android_log_v2_write(libtesk_buf_id, libtesk_prio, libtesk_tag, LIBTESK_ANDROID_NULL, 0,
                                            libtesk_text);
    return libtesk_android_log_stdout(libtesk_text);
}

/* The text calls: a null text fails, a silenced or filtered one is 0. */
LIBTESK_ANDROID_INLINE int libtesk_android_log_text(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                                                    const char *libtesk_text)
{
    if (!libtesk_text) {
        errno = EINVAL;
        return -1;
    }
    if (libtesk_android_log_silenced(libtesk_text) || libtesk_android_log_filtered(libtesk_prio))
        return 0;
    return libtesk_android_log_emit(libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_text);
}

/* A formatted call in two halves, around the formatting that the caller's
 * compiler makes (below): _begin decides whether the format is read at all
 * (not when null, silenced or filtered: then format is "" and nothing is
 * read); _end gives the result, or writes the message. The format is
 * called through a volatile pointer, so that a build with _FORTIFY_SOURCE
 * cannot swap in the checking snprintf, which aborts on a %n in a
 * writable format: here the %n stores its count, as in
 * __android_log_print. */
struct libtesk_android_log_call {
    int (*volatile format)(char *, size_t, const char *, ...) LIBTESK_ANDROID_NOEXCEPT;
    int (*volatile vformat)(char *, size_t, const char *, va_list) LIBTESK_ANDROID_NOEXCEPT;
    const char *fmt;
    int go;
    int result;
    int saved_errno;
    char buf[256];
};

LIBTESK_ANDROID_INLINE int libtesk_android_log_begin(struct libtesk_android_log_call *libtesk_c, int libtesk_prio,
                                                     const char *libtesk_fmt, int libtesk_filter)
{
    libtesk_c->format = snprintf;
    libtesk_c->vformat = vsnprintf;
    libtesk_c->fmt = "";
    libtesk_c->go = 0;
    libtesk_c->result = 0;
    libtesk_c->saved_errno = errno;
    if (!libtesk_fmt) {
        libtesk_c->result = -1;
        libtesk_c->saved_errno = EINVAL;
    } else if (!libtesk_android_log_silenced(libtesk_fmt) &&
               !(libtesk_filter && libtesk_android_log_filtered(libtesk_prio))) {
        libtesk_c->fmt = libtesk_fmt;
        libtesk_c->go = 1;
    }
    return libtesk_c->go;
}

LIBTESK_ANDROID_INLINE int libtesk_android_log_end(struct libtesk_android_log_call *libtesk_c, int libtesk_buf_id,
                                                   int libtesk_prio, const char *libtesk_tag, int libtesk_n)
{
    if (!libtesk_c->go) {
        errno = libtesk_c->saved_errno;
        return libtesk_c->result;
    }
    /* On failure (EILSEQ, EOVERFLOW) the buffer may hold part of it: none
     * of it is written. */
    if (libtesk_n < 0)
        return -1;
    errno = libtesk_c->saved_errno;
    return libtesk_android_log_emit(libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_c->buf);
}

/* The end of an assertion: its message (the format's, or "Assertion
 * failed: " and the condition, or a text of its own when both are null)
 * to the log, unless silenced or filtered, and to stderr with a newline,
 * unless silenced; then the aborter, and abort(3) should it return. */
LIBTESK_ANDROID_INLINE __attribute__((__noreturn__)) void
libtesk_android_log_assert_end(struct libtesk_android_log_call *libtesk_c, const char *libtesk_cond,
                               const char *libtesk_tag, int libtesk_n)
{
    const char *libtesk_message = libtesk_c->buf;
    int libtesk_silenced = !libtesk_c->go && libtesk_c->result == 0;
    if (libtesk_c->result < 0) { /* no format */
        if (libtesk_cond) {
            if (libtesk_c->format(libtesk_c->buf, sizeof libtesk_c->buf, "Assertion failed: %s", libtesk_cond) < 0)
                libtesk_c->buf[0] = '\0';
        } else {
            libtesk_message = "Unspecified assertion failed";
        }
    } else if (libtesk_silenced || libtesk_n < 0) {
        libtesk_c->buf[0] = '\0';
    }
    if (!libtesk_silenced) {
        if (!libtesk_android_log_filtered(ANDROID_LOG_FATAL))
            libtesk_android_log_emit(LOG_ID_DEFAULT, ANDROID_LOG_FATAL, libtesk_tag, libtesk_message);
        fprintf(stderr, "%s\n", libtesk_message);
    }
    if (libtesk_android_log_v2_abort)
        libtesk_android_log_v2_abort(libtesk_message);
    fflush(stdout);
    abort();
}

LIBTESK_ANDROID_INLINE int __android_log_write(int libtesk_prio, const char *libtesk_tag, const char *libtesk_text)
{
    return libtesk_android_log_text(LOG_ID_DEFAULT, libtesk_prio, libtesk_tag, libtesk_text);
}

LIBTESK_ANDROID_INLINE int __android_log_buf_write(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                                                   const char *libtesk_text)
{
    return libtesk_android_log_text(libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_text);
}

LIBTESK_ANDROID_INLINE int __android_log_vprint(int libtesk_prio, const char *libtesk_tag, const char *libtesk_fmt,
                                                va_list libtesk_ap)
{
    struct libtesk_android_log_call libtesk_c;
    int libtesk_n = 0;
    if (libtesk_android_log_begin(&libtesk_c, libtesk_prio, libtesk_fmt, 1))
        libtesk_n = libtesk_c.vformat(libtesk_c.buf, sizeof libtesk_c.buf, libtesk_fmt, libtesk_ap);
    return libtesk_android_log_end(&libtesk_c, LOG_ID_DEFAULT, libtesk_prio, libtesk_tag, libtesk_n);
}

/* The two variadic calls. Where the compiler has __builtin_va_arg_pack
 * (GCC 4.3 and later; clang has none), an inline function passes its
 * variable arguments on as they are, as glibc's fortified stdio does.
 * __has_builtin answers on clang and GCC 10 or later; older GCC is told
 * by its version. */
#if defined(__has_builtin)
#if __has_builtin(__builtin_va_arg_pack)
#define LIBTESK_ANDROID_VA_ARG_PACK 1
#endif
#elif !defined(__clang__) && (__GNUC__ > 4 || (__GNUC__ == 4 && __GNUC_MINOR__ >= 3))
#define LIBTESK_ANDROID_VA_ARG_PACK 1
#endif

#if defined(LIBTESK_ANDROID_VA_ARG_PACK)
LIBTESK_ANDROID_INLINE int __android_log_buf_print(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                                                   const char *libtesk_fmt, ...)
{
    struct libtesk_android_log_call libtesk_c;
    int libtesk_n = 0;
    if (libtesk_android_log_begin(&libtesk_c, libtesk_prio, libtesk_fmt, 1))
        libtesk_n = libtesk_c.format(libtesk_c.buf, sizeof libtesk_c.buf, libtesk_fmt, __builtin_va_arg_pack());
    return libtesk_android_log_end(&libtesk_c, libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_n);
}

LIBTESK_ANDROID_INLINE void __android_log_assert(const char *libtesk_cond, const char *libtesk_tag,
                                                 const char *libtesk_fmt, ...)
{
    struct libtesk_android_log_call libtesk_c;
    int libtesk_n = 0;
    if (libtesk_android_log_begin(&libtesk_c, ANDROID_LOG_FATAL, libtesk_fmt, 0))
        libtesk_n = libtesk_c.format(libtesk_c.buf, sizeof libtesk_c.buf, libtesk_fmt, __builtin_va_arg_pack());
    libtesk_android_log_assert_end(&libtesk_c, libtesk_cond, libtesk_tag, libtesk_n);
}
#elif defined(__cplusplus)
/* C++ emits a plain inline function only where it is used: each is one of
 * this library's own names, hidden in each shared object, that Android's
 * names stand for from here on. */
#define __android_log_buf_print libtesk_android_log_buf_print
#define __android_log_assert libtesk_android_log_assert
inline __attribute__((__visibility__("hidden"), __format__(__printf__, 4, 5))) int
libtesk_android_log_buf_print(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag, const char *libtesk_fmt, ...)
{
    struct libtesk_android_log_call libtesk_c;
    int libtesk_n = 0;
    if (libtesk_android_log_begin(&libtesk_c, libtesk_prio, libtesk_fmt, 1)) {
        va_list libtesk_ap;
        va_start(libtesk_ap, libtesk_fmt);
        libtesk_n = libtesk_c.vformat(libtesk_c.buf, sizeof libtesk_c.buf, libtesk_fmt, libtesk_ap);
        va_end(libtesk_ap);
    }
    return libtesk_android_log_end(&libtesk_c, libtesk_buf_id, libtesk_prio, libtesk_tag, libtesk_n);
}

inline __attribute__((__visibility__("hidden"), __noreturn__, __format__(__printf__, 3, 4))) void
libtesk_android_log_assert(const char *libtesk_cond, const char *libtesk_tag, const char *libtesk_fmt, ...)
{
    struct libtesk_android_log_call libtesk_c;
    int libtesk_n = 0;
    if (libtesk_android_log_begin(&libtesk_c, ANDROID_LOG_FATAL, libtesk_fmt, 0)) {
        va_list libtesk_ap;
        va_start(libtesk_ap, libtesk_fmt);
        libtesk_n = libtesk_c.vformat(libtesk_c.buf, sizeof libtesk_c.buf, libtesk_fmt, libtesk_ap);
        va_end(libtesk_ap);
    }
    libtesk_android_log_assert_end(&libtesk_c, libtesk_cond, libtesk_tag, libtesk_n);
}
#else
/* C has no inline function that is emitted only where it is used and may
 * be called from a porter's C99 inline function: the two are function-like
 * macros. Each evaluates every argument once, as a call would; the format
 * is read only when _begin allows it (otherwise snprintf gets "" and
 * ignores the arguments), and the trailing 0 keeps the list of arguments
 * after the format non-empty. The declared check, never called, gives the
 * caller's format its printf check. */
int libtesk_android_log_printf_check(const char *libtesk_fmt, ...) __attribute__((__format__(__printf__, 1, 2)));
#define LIBTESK_ANDROID_FIRST(...) LIBTESK_ANDROID_FIRST_(__VA_ARGS__, 0)
#define LIBTESK_ANDROID_FIRST_(first, ...) first
#define LIBTESK_ANDROID_REST(first, ...) __VA_ARGS__
#define LIBTESK_ANDROID_FORMAT(c, ...)                                                              \
    (c).format((c).buf, sizeof(c).buf, (c).fmt, LIBTESK_ANDROID_REST(__VA_ARGS__, 0))
#define __android_log_buf_print(libtesk_buf_id, libtesk_prio, libtesk_tag, ...)                    \
    __extension__({                                                                                \
        struct libtesk_android_log_call libtesk_c_;                                                \
        (void)sizeof(libtesk_android_log_printf_check(__VA_ARGS__));                               \
        libtesk_android_log_begin(&libtesk_c_, (libtesk_prio), LIBTESK_ANDROID_FIRST(__VA_ARGS__), 1); \
        libtesk_android_log_end(&libtesk_c_, (libtesk_buf_id), (libtesk_prio), (libtesk_tag),     \
                                LIBTESK_ANDROID_FORMAT(libtesk_c_, __VA_ARGS__));                 \
    })
#define __android_log_assert(libtesk_cond, libtesk_tag, ...)                                       \
    __extension__({                                                                                \
        struct libtesk_android_log_call libtesk_c_;                                                \
        (void)sizeof(libtesk_android_log_printf_check(__VA_ARGS__));                               \
        libtesk_android_log_begin(&libtesk_c_, ANDROID_LOG_FATAL, LIBTESK_ANDROID_FIRST(__VA_ARGS__), 0); \
        libtesk_android_log_assert_end(&libtesk_c_, (libtesk_cond), (libtesk_tag),                 \
                                       LIBTESK_ANDROID_FORMAT(libtesk_c_, __VA_ARGS__));          \
    })
#endif

/* Android's rule: a minimum priority set for the process decides; none
 * set, default_prio does. Without a state file nothing is filtered. */
LIBTESK_ANDROID_INLINE int __android_log_is_loggable(int libtesk_prio, const char *libtesk_tag,
                                                     int libtesk_default_prio)
{
    int libtesk_min;
    (void)libtesk_tag;
    if (!libtesk_android_log_v2_minimum)
        return 1;
    libtesk_min = libtesk_android_log_v2_minimum();
    return libtesk_prio >= (libtesk_min != ANDROID_LOG_DEFAULT ? libtesk_min : libtesk_default_prio);
}

LIBTESK_ANDROID_INLINE int __android_log_is_loggable_len(int libtesk_prio, const char *libtesk_tag,
                                                         size_t libtesk_len, int libtesk_default_prio)
{
    (void)libtesk_len;
    return __android_log_is_loggable(libtesk_prio, libtesk_tag, libtesk_default_prio);
}

/* The default aborter: stdout flushed first, or a message still in its
 * buffer would be lost. */
LIBTESK_ANDROID_INLINE __attribute__((__noreturn__)) void __android_log_default_aborter(const char *libtesk_message)
{
    (void)libtesk_message;
    fflush(stdout);
    abort();
}

/* The loggers: logd's prints as __android_log_print prints (silenced and
 * cut alike); stderr's writes the message and a newline on standard error,
 * as it stands. */
LIBTESK_ANDROID_INLINE void __android_log_logd_logger(LIBTESK_ANDROID_LOGGER_PARAMS)
{
    const char *libtesk_text = LIBTESK_ANDROID_LOGGER_TEXT(libtesk_data);
    (void)libtesk_data;
    if (libtesk_text && !libtesk_android_log_silenced(libtesk_text))
        libtesk_android_log_stdout(libtesk_text);
}

LIBTESK_ANDROID_INLINE void __android_log_stderr_logger(LIBTESK_ANDROID_LOGGER_PARAMS)
{
    const char *libtesk_text = LIBTESK_ANDROID_LOGGER_TEXT(libtesk_data);
    (void)libtesk_data;
    if (libtesk_text)
        fprintf(stderr, "%s\n", libtesk_text);
}

/* Stateless answers of a system with no Android log daemon: nothing to
 * close, a machine its owner may debug, the buffers by the names of
 * log_id_t (a switch on its number: Debian 13's log_id_t also holds
 * LOG_ID_DEFAULT, which names no buffer). */
LIBTESK_ANDROID_INLINE void __android_log_close(void) {}

LIBTESK_ANDROID_INLINE int __android_log_is_debuggable(void) { return 1; }

LIBTESK_ANDROID_INLINE const char *android_log_id_to_name(log_id_t libtesk_id)
{
    switch (LIBTESK_ANDROID_CAST(int, libtesk_id)) {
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
LIBTESK_ANDROID_INLINE int __android_log_error_write(int libtesk_tag, const char *libtesk_sub_tag, int32_t libtesk_uid,
                                                     const char *libtesk_data, uint32_t libtesk_len)
{
    (void)libtesk_tag;
    (void)libtesk_sub_tag;
    (void)libtesk_uid;
    (void)libtesk_data;
    (void)libtesk_len;
    return 0;
}

#ifdef __cplusplus
}
#endif

/* Set last: an inclusion nested in this one (through Android's header, when
 * the setting's folder brings this one in there) skips the parts below. */
#define LIBTESK_ANDROID_LOG_DEFINED
#endif /* LIBTESK_ANDROID_LOG_API */
#endif /* LIBTESK_ANDROID_LOG_H */

/* Part 2: the calls that <log/log.h> alone declares, defined once it has
 * been included (Android's LOG_EVENT_INT marks it). */
#if defined(LIBTESK_ANDROID_LOG_DEFINED) && defined(LOG_EVENT_INT) && !defined(LIBTESK_ANDROID_LOG_EVENTS)
#define LIBTESK_ANDROID_LOG_EVENTS
#ifdef __cplusplus
extern "C" {
#endif
/* Log time is on the realtime clock: Linux's clock 0, which a strict C
 * build's <time.h> does not name. Debian 13's <log/log.h> no longer
 * declares it. */
#if defined(__linux__) && LIBTESK_ANDROID_LOG_API == 29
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

LIBTESK_ANDROID_INLINE int __android_log_btwrite(int32_t libtesk_tag, char libtesk_type, const void *libtesk_payload,
                                                 size_t libtesk_len)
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

/* Part 3: the state file. The state itself, the ten calls and the three of
 * the header's state interface, each with default visibility whatever the
 * build's -fvisibility, so that every shared object of the process finds
 * the same ones. Reached also where the header was included (or forced in)
 * before the file's own #define. */
#if defined(LIBTESK_ANDROID_LOG_DEFINED) && defined(LIBTESK_ANDROID_LOG_IMPLEMENTATION) &&                     \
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

/* The logger, aborter and default tag: null for the defaults; the minimum
 * priority, ANDROID_LOG_DEFAULT for none. Each is read and written
 * atomically. */
static __android_logger_function libtesk_android_log_logger;
static __android_aborter_function libtesk_android_log_aborter;
static const char *libtesk_android_log_default_tag;
static int libtesk_android_log_minimum = ANDROID_LOG_DEFAULT;
/* Every default tag copied, newest first, each block's first word the one
 * before: none is freed, as a reader may still hold any, but all stay
 * reachable. */
static void *libtesk_android_log_tags;

/* The default tag: glibc's and musl's name for the program, as
 * getprogname() gives it, under a name that no feature-test macro hides. */
extern char *libtesk_android_log_progname __asm__("program_invocation_short_name");

LIBTESK_ANDROID_STATE_CALL int libtesk_android_log_v2_minimum(void)
{
    return __atomic_load_n(&libtesk_android_log_minimum, __ATOMIC_RELAXED);
}

/* To the logger, with the tag filled in; with no logger, printed. What the
 * logger was given counts as written. */
LIBTESK_ANDROID_STATE_CALL int libtesk_android_log_v2_write(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                                                        const char *libtesk_file, unsigned int libtesk_line,
                                                        const char *libtesk_text)
{
    __android_logger_function libtesk_logger = __atomic_load_n(&libtesk_android_log_logger, __ATOMIC_ACQUIRE);
#if LIBTESK_ANDROID_LOG_API == 29
    struct __android_logger_data libtesk_m;
#else
    struct __android_log_message libtesk_m;
#endif
    size_t libtesk_len;
    if (!libtesk_logger)
        return libtesk_android_log_stdout(libtesk_text);
    if (!libtesk_tag)
        libtesk_tag = __atomic_load_n(&libtesk_android_log_default_tag, __ATOMIC_ACQUIRE);
    if (!libtesk_tag)
        libtesk_tag = libtesk_android_log_progname;
    libtesk_m.struct_size = sizeof libtesk_m;
    libtesk_m.buffer_id = libtesk_buf_id;
    libtesk_m.priority = libtesk_prio;
    libtesk_m.tag = libtesk_tag;
    libtesk_m.file = libtesk_file;
    libtesk_m.line = libtesk_line;
#if LIBTESK_ANDROID_LOG_API == 29
    libtesk_logger(&libtesk_m, libtesk_text);
#else
    libtesk_m.message = libtesk_text;
    libtesk_logger(&libtesk_m);
#endif
    libtesk_len = strlen(libtesk_text);
    return libtesk_len > INT_MAX ? INT_MAX : LIBTESK_ANDROID_CAST(int, libtesk_len);
}

/* The three calls that the header also defines inline are emitted here
 * under their own names (an asm label: C forbids a second definition), so
 * that a taken address of one resolves to this file. Each repeats its
 * body: clang would take a call of the inline one for a call of itself. */
__attribute__((__noreturn__)) void libtesk_android_log_default_aborter(const char *)
    __asm__("__android_log_default_aborter");
LIBTESK_ANDROID_EXPORT void libtesk_android_log_default_aborter(const char *libtesk_message)
{
    (void)libtesk_message;
    fflush(stdout);
    abort();
}

LIBTESK_ANDROID_STATE_CALL void libtesk_android_log_v2_abort(const char *libtesk_message)
{
    __android_aborter_function libtesk_aborter = __atomic_load_n(&libtesk_android_log_aborter, __ATOMIC_ACQUIRE);
    fflush(stdout);
    if (libtesk_aborter)
        libtesk_aborter(libtesk_message);
    else
        libtesk_android_log_default_aborter(libtesk_message);
}

void libtesk_android_log_logd_logger(LIBTESK_ANDROID_LOGGER_PARAMS) __asm__("__android_log_logd_logger");
LIBTESK_ANDROID_EXPORT void libtesk_android_log_logd_logger(LIBTESK_ANDROID_LOGGER_PARAMS)
{
    const char *libtesk_text = LIBTESK_ANDROID_LOGGER_TEXT(libtesk_data);
    (void)libtesk_data;
    if (libtesk_text && !libtesk_android_log_silenced(libtesk_text))
        libtesk_android_log_stdout(libtesk_text);
}

void libtesk_android_log_stderr_logger(LIBTESK_ANDROID_LOGGER_PARAMS) __asm__("__android_log_stderr_logger");
LIBTESK_ANDROID_EXPORT void libtesk_android_log_stderr_logger(LIBTESK_ANDROID_LOGGER_PARAMS)
{
    const char *libtesk_text = LIBTESK_ANDROID_LOGGER_TEXT(libtesk_data);
    (void)libtesk_data;
    if (libtesk_text)
        fprintf(stderr, "%s\n", libtesk_text);
}

LIBTESK_ANDROID_EXPORT void __android_log_set_logger(__android_logger_function libtesk_logger)
{
    __atomic_store_n(&libtesk_android_log_logger, libtesk_logger, __ATOMIC_RELEASE);
}

/* A message with its data, as libbase's LOG writes it: silenced by its
 * text; not filtered, as Android's header says the caller checked its
 * priority. */
#if LIBTESK_ANDROID_LOG_API == 29
LIBTESK_ANDROID_EXPORT void __android_log_write_logger_data(struct __android_logger_data *libtesk_data,
                                                            const char *libtesk_message)
{
    if (!libtesk_message || libtesk_android_log_silenced(libtesk_message))
        return;
    if (!libtesk_data)
        libtesk_android_log_v2_write(LOG_ID_DEFAULT, ANDROID_LOG_DEFAULT, LIBTESK_ANDROID_NULL, LIBTESK_ANDROID_NULL,
                                     0, libtesk_message);
    else
        libtesk_android_log_v2_write(libtesk_data->buffer_id, libtesk_data->priority, libtesk_data->tag,
                                     libtesk_data->file, libtesk_data->line, libtesk_message);
}
#else
LIBTESK_ANDROID_EXPORT void __android_log_write_log_message(struct __android_log_message *libtesk_m)
{
    if (!libtesk_m || !libtesk_m->message || libtesk_android_log_silenced(libtesk_m->message))
        return;
    libtesk_android_log_v2_write(libtesk_m->buffer_id, libtesk_m->priority, libtesk_m->tag, libtesk_m->file,
                                 libtesk_m->line, libtesk_m->message);
}
#endif

/* A null aborter restores the default one. */
LIBTESK_ANDROID_EXPORT void __android_log_set_aborter(__android_aborter_function libtesk_aborter)
{
    __atomic_store_n(&libtesk_android_log_aborter, libtesk_aborter, __ATOMIC_RELEASE);
}

/* stdout flushed, then the aborter; returns if it returns. */
LIBTESK_ANDROID_EXPORT void __android_log_call_aborter(const char *libtesk_message)
{
    libtesk_android_log_v2_abort(libtesk_message);
}

LIBTESK_ANDROID_EXPORT libtesk_android_log_priority
__android_log_set_minimum_priority(libtesk_android_log_priority libtesk_priority)
{
    return __atomic_exchange_n(&libtesk_android_log_minimum, libtesk_priority, __ATOMIC_RELAXED);
}

LIBTESK_ANDROID_EXPORT libtesk_android_log_priority __android_log_get_minimum_priority(void)
{
    return libtesk_android_log_v2_minimum();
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
#undef LIBTESK_ANDROID_STATE_CALL
#ifdef __cplusplus
}
#endif
#endif /* LIBTESK_ANDROID_LOG_IMPLEMENTATION */
#endif /* __ASSEMBLER__ */
