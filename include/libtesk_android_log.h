/* Android's other log calls, inline over __android_log_print: no new export; code at each call. */
/* Opt-in, for code written for Android, with Android's headers on the include
 * path: it includes <android/log.h> for the prototypes it defines. Each call
 * is compiled where it is made, from __android_log_print and the C library
 * (vsnprintf into a 256-byte buffer on the stack for the va_list form,
 * fflush and abort for the assertion). Calls only: a program that takes the
 * address of one of these functions may need Android's library for it.
 * __android_log_write(3) is the reference. */
#ifndef LIBTESK_ANDROID_LOG_H
#define LIBTESK_ANDROID_LOG_H

#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <android/log.h>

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
 * plain declarations, so the program defines no symbol of Android's. */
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

/* A message whose format (or text) begins with these 15 bytes is silenced,
 * as __android_log_print silences it. */
#define LIBTESK_ANDROID_SILENCED(s) ((s)[0] == 'T' && strncmp((s), "This application", 15) == 0)

/* Prints text as it stands: the library's own call with "%s" would test
 * the prefix on "%s", so the test is made here on the text. */
LIBTESK_ANDROID_INLINE int __android_log_write(int libtesk_prio, const char *libtesk_tag,
                                               const char *libtesk_text)
{
    if (!libtesk_text) {
        errno = EINVAL;
        return -1;
    }
    if (LIBTESK_ANDROID_SILENCED(libtesk_text))
        return 0;
    return __android_log_print(libtesk_prio, libtesk_tag, "%s", libtesk_text);
}

/* The library exports no va_list form: the message is formatted here into
 * a buffer of the library's size and printed with "%s", which gives the
 * same bytes, cut and result. */
LIBTESK_ANDROID_INLINE int __android_log_vprint(int libtesk_prio, const char *libtesk_tag,
                                                const char *libtesk_fmt, va_list libtesk_ap)
{
    /* Called through a pointer, vsnprintf is libc's own even where the
     * program is built with _FORTIFY_SOURCE: a %n in a writable format
     * stores its count, as the library's call does, instead of aborting. */
    int (*volatile libtesk_format)(char *, size_t, const char *, va_list)
        LIBTESK_ANDROID_NOTHROW = vsnprintf;
    char libtesk_buf[256];
    int libtesk_errno;
    if (!libtesk_fmt) {
        errno = EINVAL;
        return -1;
    }
    if (LIBTESK_ANDROID_SILENCED(libtesk_fmt))
        return 0;
    libtesk_errno = errno;
    /* On failure (EILSEQ, EOVERFLOW) nothing is printed, as by the library. */
    if (libtesk_format(libtesk_buf, sizeof libtesk_buf, libtesk_fmt, libtesk_ap) < 0)
        return -1;
    errno = libtesk_errno;
    return __android_log_print(libtesk_prio, libtesk_tag, "%s", libtesk_buf);
}

/* The buffer id is ignored, as the priority is. */
LIBTESK_ANDROID_INLINE int __android_log_buf_write(int libtesk_buf_id, int libtesk_prio,
                                                   const char *libtesk_tag, const char *libtesk_text)
{
    (void)libtesk_buf_id;
    return __android_log_write(libtesk_prio, libtesk_tag, libtesk_text);
}

/* Nothing is filtered: every priority is loggable. */
LIBTESK_ANDROID_INLINE int __android_log_is_loggable(int libtesk_prio, const char *libtesk_tag,
                                                     int libtesk_default_prio)
{
    (void)libtesk_prio;
    (void)libtesk_tag;
    (void)libtesk_default_prio;
    return 1;
}

LIBTESK_ANDROID_INLINE int __android_log_is_loggable_len(int libtesk_prio, const char *libtesk_tag,
                                                         size_t libtesk_len, int libtesk_default_prio)
{
    (void)libtesk_prio;
    (void)libtesk_tag;
    (void)libtesk_len;
    (void)libtesk_default_prio;
    return 1;
}

#if defined(__clang__)
/* clang has no __builtin_va_arg_pack, and inlines no function that takes
 * its own variable arguments: the two variadic calls are renamed to static
 * functions of each file that includes this header (local symbols, not
 * Android's names). A name, not a function-like macro, so that Android's
 * headers may still redeclare them after this one. */
#define __android_log_buf_print libtesk_android_log_buf_print
#define __android_log_assert libtesk_android_log_assert

static __inline__ __attribute__((__unused__, __format__(__printf__, 4, 5))) int
libtesk_android_log_buf_print(int libtesk_buf_id, int libtesk_prio, const char *libtesk_tag,
                              const char *libtesk_fmt, ...)
{
    va_list libtesk_ap;
    int libtesk_n;
    (void)libtesk_buf_id;
    va_start(libtesk_ap, libtesk_fmt);
    libtesk_n = __android_log_vprint(libtesk_prio, libtesk_tag, libtesk_fmt, libtesk_ap);
    va_end(libtesk_ap);
    return libtesk_n;
}

/* A message still in stdout's buffer at abort would be lost: flushed first. */
static __inline__ __attribute__((__unused__, __noreturn__, __format__(__printf__, 3, 4))) void
libtesk_android_log_assert(const char *libtesk_cond, const char *libtesk_tag,
                           const char *libtesk_fmt, ...)
{
    va_list libtesk_ap;
    if (libtesk_fmt) {
        va_start(libtesk_ap, libtesk_fmt);
        __android_log_vprint(ANDROID_LOG_FATAL, libtesk_tag, libtesk_fmt, libtesk_ap);
        va_end(libtesk_ap);
    } else if (libtesk_cond) {
        __android_log_write(ANDROID_LOG_FATAL, libtesk_tag, libtesk_cond);
    }
    fflush(stdout);
    abort();
}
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
    (void)libtesk_buf_id;
    return __android_log_print(libtesk_prio, libtesk_tag, libtesk_fmt, __builtin_va_arg_pack());
}

/* A message still in stdout's buffer at abort would be lost: flushed first. */
LIBTESK_ANDROID_INLINE void __android_log_assert(const char *libtesk_cond, const char *libtesk_tag,
                                                 const char *libtesk_fmt, ...)
{
    if (libtesk_fmt)
        __android_log_print(ANDROID_LOG_FATAL, libtesk_tag, libtesk_fmt, __builtin_va_arg_pack());
    else if (libtesk_cond)
        __android_log_write(ANDROID_LOG_FATAL, libtesk_tag, libtesk_cond);
    fflush(stdout);
    abort();
}
#pragma GCC diagnostic pop
#endif

#undef LIBTESK_ANDROID_NOTHROW
#undef LIBTESK_ANDROID_SILENCED
#undef LIBTESK_ANDROID_INLINE

#ifdef __cplusplus
}
#endif

#endif
