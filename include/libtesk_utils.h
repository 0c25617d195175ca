/* libtesk_utils: Android logging on GNU/Linux, and a table of error texts. */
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

/* Error numbers: indexes into libtesk_err_strs. */
enum libtesk_err {
    LIBTESK_ERR_NONE = 0,     /* "no error" */
    LIBTESK_ERR_PARAM = 1,    /* "param error" */
    LIBTESK_ERR_NOMEM = 2,    /* "no enough memory" */
    LIBTESK_ERR_NOTIMPL = 3,  /* "not implement" */
    LIBTESK_ERR_NOTREADY = 4, /* "not ready" */
    LIBTESK_ERR_UNKNOWN = 5,  /* "unkonwn error" */
    LIBTESK_ERR_COUNT = 6     /* number of entries; not an error number */
};

/* Text of each error number. Six entries, no null sentinel: index only with
 * 0 .. LIBTESK_ERR_COUNT - 1. The entries may be replaced; the texts are
 * read-only. */
LIBTESK_API extern const char *libtesk_err_strs[LIBTESK_ERR_COUNT];

/* Formats the message (at most 255 bytes kept) and writes it to stdout as
 * it stands: no newline, priority or tag is added, stdout is not flushed.
 * prio and tag are ignored. Formats beginning with "This applicatio" are
 * dropped without reading the arguments.
 * Returns the number of bytes written; 0 for a dropped message; -1 if fmt
 * is NULL (errno EINVAL), formatting fails, or the write fails, with errno
 * saying why. On success errno is left as it was. */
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
