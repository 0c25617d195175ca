/* libtesk_utils: Android logging on GNU/Linux, and a table of error texts.
 * The manual pages __android_log_print(3) and libtesk_err_strs(3) are the
 * reference for everything declared here. */
#ifndef LIBTESK_UTILS_H
#define LIBTESK_UTILS_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define LIBTESK_API __attribute__((__visibility__("default")))
#define LIBTESK_PRINTF(fmt, args) __attribute__((__format__(__printf__, fmt, args)))
#else
#define LIBTESK_API
#define LIBTESK_PRINTF(fmt, args)
#endif

/* Error numbers, the indexes of libtesk_err_strs: see libtesk_err_strs(3). */
enum libtesk_err {
    LIBTESK_ERR_NONE = 0,
    LIBTESK_ERR_PARAM = 1,
    LIBTESK_ERR_NOMEM = 2,
    LIBTESK_ERR_NOTIMPL = 3,
    LIBTESK_ERR_NOTREADY = 4,
    LIBTESK_ERR_UNKNOWN = 5,
    LIBTESK_ERR_COUNT = 6 /* number of entries; not an error number */
};

/* The text of each error number: see libtesk_err_strs(3). */
LIBTESK_API extern const char *libtesk_err_strs[LIBTESK_ERR_COUNT];

/* Prints a formatted message on stdout: see __android_log_print(3). */
#if defined(__GNUC__)
/* <android/log.h> declares the same function: the second declaration is
 * intended, so it must not warn under -Wredundant-decls. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wredundant-decls"
#endif
LIBTESK_API int __android_log_print(int prio, const char *tag, const char *fmt, ...)
    LIBTESK_PRINTF(3, 4);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#ifdef __cplusplus
}
#endif

#endif
