// Distribution flags may force fortification through -Wp, which lands after
// every -U on the command line; the checked vsnprintf would then abort on a
// %n in a writable format. The call must behave as plain vsnprintf does.
#undef _FORTIFY_SOURCE

#include "libtesk_utils.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

int __android_log_print(int, const char *, const char *fmt, ...)
{
    if (fmt == nullptr) {
        errno = EINVAL;
        return -1;
    }
    // Only 15 bytes of "This application" count; strncmp stops at fmt's NUL.
    // Most formats differ at the first byte, and skip the call.
    if (fmt[0] == 'T' && std::strncmp(fmt, "This application", 15) == 0)
        return 0;

    // stdio may set errno on success (glibc's first write probes the
    // descriptor); the caller sees errno change only when the call fails.
    int saved_errno = errno;
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // On failure the buffer may hold a partial message: print none of it.
    if (n < 0)
        return -1;

    // A %c of 0 ends the text early; the write stops there as well.
    size_t len = std::strlen(buf);
    errno = 0;
    // fputs, not fwrite: when the flush at a line-buffered stream's newline
    // fails, glibc's fwrite still counts the bytes it buffered; fputs fails.
    // Neither reads or clears the error flag, which stays the caller's. A
    // wide-oriented stream fails even an empty text: there is nothing to write.
    if (len != 0 && std::fputs(buf, stdout) == EOF) {
        // A wide-oriented stream refuses bytes without a word.
        if (errno == 0)
            errno = EIO;
        return -1;
    }
    errno = saved_errno;
    return static_cast<int>(len);
}
