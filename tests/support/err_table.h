/* The error table as callers know it, kept apart from the library as the
 * oracle: each name, its number and its text. C and C++. */
#ifndef LIBTESK_TESTS_ERR_TABLE_H
#define LIBTESK_TESTS_ERR_TABLE_H

#define LIBTESK_ERR_TABLE(X)                       \
    X(LIBTESK_ERR_NONE, 0, "no error")             \
    X(LIBTESK_ERR_PARAM, 1, "param error")         \
    X(LIBTESK_ERR_NOMEM, 2, "no enough memory")    \
    X(LIBTESK_ERR_NOTIMPL, 3, "not implement")     \
    X(LIBTESK_ERR_NOTREADY, 4, "not ready")        \
    X(LIBTESK_ERR_UNKNOWN, 5, "unkonwn error")

#endif
