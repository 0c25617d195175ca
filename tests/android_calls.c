/* Android code that calls more than __android_log_print, built with
 * libtesk_android_log.h and linked to this library alone, without the
 * state file. Each case runs in a child whose fd 1 is a pipe (or
 * /dev/full, unbuffered) and fd 2 another, and checks the bytes that
 * arrived on each, the result and errno; an assertion must have its
 * message in the pipe before SIGABRT ends the child. The same source is
 * compiled as C and C++, by GCC and clang, at -O0 and -O2, against
 * Debian 12's and 13's Android headers. */
#define LOG_TAG "calls"
/* Set ahead of the Android includes, because <log/log.h> tests it while it is being read: 0 keeps
   the verbose macros compiled in, which if_alogv_empty_tag needs to reach its return inside
   IF_ALOGV. */
#define LOG_NDEBUG 0
#include <android/log.h>
#include <log/log.h>

#include "libtesk_android_log.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wchar.h>

#ifdef __cplusplus
#define NO_BUFFER nullptr
/* C++ does not convert an int to an enum by itself, so the loop counter in log_ids and the
   expected ids go through this cast. */
#define LOG_ID(n) static_cast<log_id_t>(n)
#define LEN(n) static_cast<size_t>(n)
#else
#define NO_BUFFER NULL
#define LOG_ID(n) ((log_id_t)(n))
#define LEN(n) ((size_t)(n))
#endif

/* errno as the caller leaves it: a successful call must not touch it. */
#define UNTOUCHED EDOM

/* Adjacent literals join at compile time, so A300 is 300 bytes and a row's A250 "aaaaa" is 255:
   what a 256-byte buffer holds beside its NUL. */
#define A10 "aaaaaaaaaa"
#define A50 A10 A10 A10 A10 A10
#define A250 A50 A50 A50 A50 A50
#define A300 A250 A50

/* The wrappers that Android code writes over the va_list form. */
static int vlog(const char *fmt, ...) __attribute__((__format__(__printf__, 1, 2)));
/* Returns the callee's result as it is, so the vprint cases check the byte count or -1 directly.
   The format attribute on the declaration lets the compiler check each caller's arguments. */
static int vlog(const char *fmt, ...)
{
    va_list ap;
    int n;
    va_start(ap, fmt);
    n = __android_log_vprint(ANDROID_LOG_INFO, LOG_TAG, fmt, ap);
    va_end(ap);
    return n;
}

static void pri_va(const char *fmt, ...) __attribute__((__format__(__printf__, 1, 2)));
/* Hands back no result: the LOG_PRI_VA case can only check the bytes printed and errno, and its 0
   comes from pri_va_macro itself. */
static void pri_va(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    LOG_PRI_VA(ANDROID_LOG_WARN, LOG_TAG, fmt, ap);
    va_end(ap);
}

/* A format that is not a literal, as a format read from data is. */
static char writable_fmt[] = "ab%ncd";
/* -1 marks "nothing stored", since %n stores a count of 0 or more. Each case runs in its own
   forked child, so a store made by one case is not seen by the next. */
static int stored = -1;
/* Static storage without an initialiser makes this null, and nothing assigns it. Both null cases
   expect -1 with EINVAL and no output. */
static const char *null_fmt;

/* The text has the shape of a format but comes with no arguments: if it were formatted, %d and %s
   would read values nobody passed. Printed as it stands it is 13 bytes. */
static int write_percent(void) { return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "100% %d %s%n\n"); }
static int write_silenced(void) { return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "This applicatio"); }
static int write_14_bytes(void) { return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "This applicati"); }
static int write_long(void) { return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, A300); }
static int write_null(void) { return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, null_fmt); }
/* Same call as the others; its row selects the FULL sink, so the write itself fails and the case
   expects -1 with ENOSPC. */
static int write_full(void) { return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "lost"); }
static int vprint_format(void) { return vlog("%d%% %s\n", 100, "done"); }
static int vprint_silenced(void) { return vlog("This application %d\n", 1); }
/* 250 and 50 bytes make 300, and the first 255 are expected: the cut falls five bytes into the
   second argument. */
static int vprint_long(void) { return vlog("%s%s", A250, A50); }
/* Formatting yields three bytes, 'a', 0 and 'b', but the result counts the text up to the 0, so 1
   is expected. */
static int vprint_nul(void) { return vlog("a%cb", 0); }
static int vprint_wide(void) { return vlog("x%lsy", L"\xe9"); } /* C locale: no encoding */
/* Converting this argument would fail with EILSEQ, as in vprint_wide. A result of 0 with errno
   untouched therefore shows that the format was tested before anything was formatted. */
static int vprint_silenced_wide(void) { return vlog("This application %ls", L"\xe9"); }
static int vprint_text_not_tested(void) { return vlog("%s", "This application text\n"); }
static int vprint_full(void) { return vlog("%s", "lost"); }

/* Not literals: the format checks' warnings would reject them. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
static int vprint_null(void) { return vlog(null_fmt); }
/* %n stands after "ab", so 2 must be stored, while "abcd" gives the result 4. A wrong store
   becomes a negative result that shows its value: nothing stored gives -100 - (-1) = -99, a stored
   3 gives -103. */
static int vprint_count(void)
{
    int n = vlog(writable_fmt, &stored);
    return stored == 2 ? n : -100 - stored;
}
/* Silenced: the %n is not read, so nothing is stored. */
static char silenced_count_fmt[] = "This application%n";
/* Here the untouched -1 is the right outcome. Had the format been processed, %n would store 16,
   the length of "This application", and the result would be -116 in place of 0. */
static int vprint_silenced_count(void)
{
    int n = vlog(silenced_count_fmt, &stored);
    return stored == -1 ? n : -100 - stored;
}
static int buf_print_silenced_count(void)
{
    int n = __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, silenced_count_fmt, &stored);
    return stored == -1 ? n : -100 - stored;
}
#pragma GCC diagnostic pop

static int pri_va_macro(void) { pri_va("%s %d\n", "va", 2); return 0; }
static int buf_write_radio(void) { return __android_log_buf_write(LOG_ID_RADIO, ANDROID_LOG_INFO, LOG_TAG, "radio 50%\n"); }
static int buf_write_silenced(void) { return __android_log_buf_write(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "This application"); }
static int buf_print_system(void) { return __android_log_buf_print(LOG_ID_SYSTEM, ANDROID_LOG_WARN, LOG_TAG, "%s=%d\n", "x", 5); }
static int buf_print_silenced(void) { return __android_log_buf_print(LOG_ID_SYSTEM, ANDROID_LOG_WARN, LOG_TAG, "This application %d", 5); }
static int buf_print_silenced_wide(void) { return __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "This application %ls", L"\xe9"); }
static int buf_print_text_not_tested(void) { return __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "%s", "This application text\n"); }
/* Each argument is evaluated once, silenced or not, as a call's are. */
static int buf_print_evaluates_once(void)
{
    /* The silenced call must still raise i from 0 to 1, so the second prints "1," and leaves 2. If
       silencing skipped its arguments, the output would be "0," and the result 1. */
    int i = 0;
    __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "This application %d", i++);
    __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "%d,", i++);
    return i;
}
static int buf_print_long(void) { return __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "%s", A300); }
static int radio_macros(void) { RLOGE("radio %d ", 7); SLOGW("system %c\n", '!'); return 0; }
static int if_alog(void)
{
    /* The macro expands to an if, so the -1 below is reached only when the priority is not
       loggable. */
    IF_ALOG(LOG_VERBOSE, LOG_TAG) { return __android_log_write(ANDROID_LOG_VERBOSE, LOG_TAG, "loggable\n"); }
    return -1;
}
static int if_alogv_empty_tag(void)
{
    /* The default passed is the highest priority and the one asked about is far below it, yet 1 is
       expected: the default does not filter. */
    IF_ALOGV() { return __android_log_is_loggable_len(ANDROID_LOG_VERBOSE, "", 0, ANDROID_LOG_SILENT); }
    return -1;
}
static int loggable_below_default(void) { return __android_log_is_loggable(ANDROID_LOG_VERBOSE, "t", ANDROID_LOG_FATAL); }
/* The condition holds, so the return is not reached. The message's own newline stays and stderr
   gets one more, hence "fatal 42\n\n" there against "fatal 42\n" on stdout. */
static int fatal_if_message(void) { LOG_ALWAYS_FATAL_IF(1 + 1 == 2, "fatal %d\n", 42); return 0; }
static int fatal_if_condition(void) { LOG_ALWAYS_FATAL_IF(2 > 1); return 0; }
/* No return statement follows: the macro has to end the process, as do the assert calls below. */
static int fatal_nothing(void) { LOG_ALWAYS_FATAL(); }
static int assert_long(void) { __android_log_assert("c", LOG_TAG, "%s", A300); }
static int assert_both_null(void) { __android_log_assert(NO_BUFFER, LOG_TAG, NO_BUFFER); }
static int assert_silenced(void) { __android_log_assert("c", LOG_TAG, "This application %ls", L"\xe9"); }
static int assert_text_not_tested(void) { __android_log_assert("c", LOG_TAG, "%s", "This application text"); }
static int alog_beside(void)
{
    /* ALOGI goes through __android_log_print, the write between goes through the header. The three
       pieces come out in call order only if both use the same stdout buffer. */
    ALOGI("%s ", "library");
    __android_log_write(ANDROID_LOG_INFO, LOG_TAG, "header ");
    ALOGI("%s", "library");
    return 0;
}

/* Shorter than the 15 silenced bytes, and writable: its bytes are unknown. */
static char short_text[8] = "short\n";
/* The array has 8 bytes, so a comparison over a fixed 15 would read past its end; it has to stop
   at the NUL after the sixth. */
static int write_short_array(void) { return __android_log_write(ANDROID_LOG_INFO, LOG_TAG, short_text); }
/* A logger's message in each generation's form: its data and the text
 * beside it (Debian 12), or one struct that holds the text (Debian 13). */
#if LIBTESK_ANDROID_LOG_API == 29
static struct __android_logger_data logger_data = {sizeof logger_data, LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "f.c", 1};
#define LOGGER(f, text) f(&logger_data, text)
#else
static struct __android_log_message logger_data = {sizeof logger_data, LOG_ID_MAIN, ANDROID_LOG_INFO, LOG_TAG, "f.c", 1, NO_BUFFER};
/* The comma expression stores the text in the struct before the call reads it, so the logger cases
   are written the same way for both generations. */
#define LOGGER(f, text) (logger_data.message = (text), f(&logger_data))
#endif
static int default_aborter(void)
{
    /* With stdout on a pipe this text stays in the stdio buffer. It reaches the parent only if the
       aborter flushes before it aborts; the aborter's own message is expected on neither
       descriptor. */
    printf("pending ");
    __android_log_default_aborter("message");
    return 0;
}
static int logd_logger(void)
{
    LOGGER(__android_log_logd_logger, "logd 50%\n");
    return 0;
}
static int logd_logger_silenced(void)
{
    LOGGER(__android_log_logd_logger, "This application");
    return 0;
}
static int stderr_logger(void)
{
    LOGGER(__android_log_stderr_logger, "to stderr");
    return 0;
}
/* Events are not text: nothing printed, each call 0. */
static int events(void)
{
    /* The results are added up so that one return value covers the four calls that give one; the
       macros and the close are checked only by the absence of output and by errno. */
    int n = android_errorWriteLog(0x534e4554, "sub") + __android_log_stats_bwrite(1, "x", 1);
    LOG_EVENT_INT(1, 2);
    LOG_EVENT_STRING(1, "s");
    __android_log_close();
    return n + __android_log_bwrite(1, "x", 1) + android_btWriteLog(1, EVENT_TYPE_LONG, "12345678", 8);
}
/* Each buffer by its own name (a round trip would not see two swapped). */
static int log_ids(void)
{
    /* Indexed by the numeric id, so the order must follow the log_id_t values. */
    static const char *const names[] = {"main", "radio", "events", "system", "crash", "stats", "security", "kernel"};
    int id, matched = 0;
    for (id = LOG_ID_MIN; id < LOG_ID_MAX; id++) {
        const char *name = android_log_id_to_name(LOG_ID(id));
        /* The null test comes first because strcmp must not get a null name. An id counts only
           when both directions agree, so eight buffers give 8. */
        matched += name && strcmp(name, names[id]) == 0 && android_name_to_log_id(names[id]) == LOG_ID(id);
    }
    return matched;
}
static int log_ids_unknown(void)
{
    /* LOG_ID_MAX doubles as the "no such buffer" answer for names, and a null pointer is that
       answer for ids. */
    return !android_log_id_to_name(LOG_ID_MAX) && !android_log_id_to_name(LOG_ID(LOG_ID_DEFAULT)) &&
           android_name_to_log_id("nope") == LOG_ID_MAX && android_name_to_log_id(NO_BUFFER) == LOG_ID_MAX;
}
/* Debian 13's <log/log.h> no longer declares android_log_clockid. */
#if LIBTESK_ANDROID_LOG_API == 29
static int debuggable_realtime(void) { return __android_log_is_debuggable() * 10 + (android_log_clockid() == CLOCK_REALTIME); }
#else
/* The constant 1 stands in for the clock comparison, so one row expecting 11 (debuggable 1 * 10 +
   1) serves both header generations. */
static int debuggable_realtime(void) { return __android_log_is_debuggable() * 10 + 1; }
#endif

enum sink { PIPE, FULL };
/* One row of the table. The initialisers are positional, so a new field or a new order here means
   changing every row. */
struct call_case {
    const char *name;
    int (*run)(void);
    const char *out; /* the bytes that reach fd 1 */
    /* Not compared when aborts is set, and neither is err: the child dies before it can report
       them. */
    int ret;         /* the result */
    int err;         /* errno after the call */
    /* FULL sends fd 1 to a device that refuses every write with ENOSPC; nothing then reaches the
       pipe, so out must be empty. */
    enum sink sink;
    int aborts;      /* ends with SIGABRT, after its output */
    const char *errout; /* the bytes that reach fd 2 */
};

static const struct call_case cases[] = {
    {"write: a % printed as it stands", write_percent, "100% %d %s%n\n", 13, UNTOUCHED, PIPE, 0, ""},
    {"write: the 15 bytes silence", write_silenced, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"write: 14 of them do not", write_14_bytes, "This applicati", 14, UNTOUCHED, PIPE, 0, ""},
    {"write: cut at 255 bytes", write_long, A250 "aaaaa", 255, UNTOUCHED, PIPE, 0, ""},
    {"write: null text", write_null, "", -1, EINVAL, PIPE, 0, ""},
    {"write: a failed write", write_full, "", -1, ENOSPC, FULL, 0, ""},
    {"vprint: formats", vprint_format, "100% done\n", 10, UNTOUCHED, PIPE, 0, ""},
    {"vprint: the format is silenced", vprint_silenced, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"vprint: a silenced format's %ls is not read", vprint_silenced_wide, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"vprint: a silenced format's %n stores nothing", vprint_silenced_count, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"vprint: the format is tested, not the text", vprint_text_not_tested, "This application text\n", 22, UNTOUCHED, PIPE, 0, ""},
    {"vprint: cut at 255 bytes", vprint_long, A250 "aaaaa", 255, UNTOUCHED, PIPE, 0, ""},
    {"vprint: a %c of 0 ends the text", vprint_nul, "a", 1, UNTOUCHED, PIPE, 0, ""},
    {"vprint: null format", vprint_null, "", -1, EINVAL, PIPE, 0, ""},
    {"vprint: an unencodable %ls", vprint_wide, "", -1, EILSEQ, PIPE, 0, ""},
    {"vprint: a failed write", vprint_full, "", -1, ENOSPC, FULL, 0, ""},
    {"vprint: %n in a writable format stores", vprint_count, "abcd", 4, UNTOUCHED, PIPE, 0, ""},
    {"LOG_PRI_VA", pri_va_macro, "va 2\n", 0, UNTOUCHED, PIPE, 0, ""},
    {"buf_write: any buffer, text as it stands", buf_write_radio, "radio 50%\n", 10, UNTOUCHED, PIPE, 0, ""},
    {"buf_write: silenced", buf_write_silenced, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"buf_print: formats", buf_print_system, "x=5\n", 4, UNTOUCHED, PIPE, 0, ""},
    {"buf_print: silenced", buf_print_silenced, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"buf_print: a silenced format's %ls is not read", buf_print_silenced_wide, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"buf_print: a silenced format's %n stores nothing", buf_print_silenced_count, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"buf_print: the format is tested, not the text", buf_print_text_not_tested, "This application text\n", 22, UNTOUCHED, PIPE, 0, ""},
    {"buf_print: each argument evaluated once", buf_print_evaluates_once, "1,", 2, UNTOUCHED, PIPE, 0, ""},
    {"buf_print: cut at 255 bytes", buf_print_long, A250 "aaaaa", 255, UNTOUCHED, PIPE, 0, ""},
    {"RLOGE and SLOGW", radio_macros, "radio 7 system !\n", 0, UNTOUCHED, PIPE, 0, ""},
    {"IF_ALOG: verbose is loggable", if_alog, "loggable\n", 9, UNTOUCHED, PIPE, 0, ""},
    {"IF_ALOGV: an empty tag is loggable", if_alogv_empty_tag, "", 1, UNTOUCHED, PIPE, 0, ""},
    {"is_loggable: below the default", loggable_below_default, "", 1, UNTOUCHED, PIPE, 0, ""},
    {"LOG_ALWAYS_FATAL_IF: the message to the log and stderr, then abort", fatal_if_message, "fatal 42\n", 0, 0, PIPE, 1, "fatal 42\n\n"},
    {"LOG_ALWAYS_FATAL_IF: without one, Assertion failed: and the condition", fatal_if_condition,
     "Assertion failed: 2 > 1", 0, 0, PIPE, 1, "Assertion failed: 2 > 1\n"},
    {"LOG_ALWAYS_FATAL: neither, a text of its own", fatal_nothing, "Unspecified assertion failed", 0, 0, PIPE, 1,
     "Unspecified assertion failed\n"},
    {"assert: both null", assert_both_null, "Unspecified assertion failed", 0, 0, PIPE, 1, "Unspecified assertion failed\n"},
    {"assert: cut at 255 bytes", assert_long, A250 "aaaaa", 0, 0, PIPE, 1, A250 "aaaaa\n"},
    {"assert: silenced, nowhere, and still aborts", assert_silenced, "", 0, 0, PIPE, 1, ""},
    {"assert: the format is tested, not the text", assert_text_not_tested, "This application text", 0, 0, PIPE, 1,
     "This application text\n"},
    {"write: an array shorter than 15 bytes", write_short_array, "short\n", 6, UNTOUCHED, PIPE, 0, ""},
    {"__android_log_print beside the header: one stdout, in order", alog_beside, "library header library", 0, UNTOUCHED, PIPE, 0, ""},
    {"default aborter: stdout flushed, then abort", default_aborter, "pending ", 0, 0, PIPE, 1, ""},
    {"logd logger: as __android_log_print prints", logd_logger, "logd 50%\n", 0, UNTOUCHED, PIPE, 0, ""},
    {"logd logger: silenced", logd_logger_silenced, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"stderr logger: the message and a newline, on stderr", stderr_logger, "", 0, UNTOUCHED, PIPE, 0, "to stderr\n"},
    {"events: nothing printed, each 0", events, "", 0, UNTOUCHED, PIPE, 0, ""},
    {"log ids: each buffer by its name, both ways", log_ids, "", 8, UNTOUCHED, PIPE, 0, ""},
    {"log ids: an unknown id or name", log_ids_unknown, "", 1, UNTOUCHED, PIPE, 0, ""},
    {"debuggable, on the realtime clock", debuggable_realtime, "", 11, UNTOUCHED, PIPE, 0, ""},
};

/* Reads fd until its end into got (NUL-terminated); the byte count. */
static size_t drain(int fd, char *got, size_t size)
{
    size_t len = 0;
    ssize_t n;
    /* One byte is kept back for the NUL. Once the buffer is full, read is asked for 0 bytes and
       returns 0, so the loop also ends there; an error ends it as well. */
    while ((n = read(fd, got + len, size - 1 - len)) > 0)
        len += LEN(n);
    got[len] = '\0';
    close(fd);
    return len;
}

static int same(const char *what, const char *got, size_t len, const char *want)
{
    /* The length is compared first, so a stray 0 byte in the output counts as a mismatch and does
       not hide what follows it. */
    if (len == strlen(want) && memcmp(got, want, len) == 0)
        return 1;
    printf("  %s: %zu bytes [%s], expected [%s]\n", what, len, got, want);
    return 0;
}

/* Runs c in a child; 1 when its output, result, errno and end are right. */
static int run_case(const struct call_case *c)
{
    int out[2], err[2], report[2], msg[2] = {0, 0}, status = 0, ok = 1;
    char got[1024], goterr[1024];
    size_t len, errlen;
    ssize_t n, reported = sizeof msg;
    pid_t pid;
    /* fork copies unflushed stdio data: the child would write the parent's pending lines into its
       own pipe, where they would count as the case's output. */
    fflush(stdout);
    if (pipe(out) != 0 || pipe(err) != 0 || pipe(report) != 0) {
        perror("pipe");
        return 0;
    }
    pid = fork();
    if (pid == 0) {
        int full = open("/dev/full", O_WRONLY);
        close(out[0]);
        close(err[0]);
        close(report[0]);
        if (c->sink == FULL) {
            dup2(full, 1);
            /* Unbuffered, so the failure occurs inside the call under test and not at a later
               flush. It must precede any output on the stream. */
            setvbuf(stdout, NO_BUFFER, _IONBF, 0);
        } else {
            dup2(out[1], 1);
        }
        dup2(err[1], 2);
        close(out[1]);
        close(err[1]);
        /* Set last, since the descriptor calls above may change errno. */
        errno = UNTOUCHED;
        msg[0] = c->run();
        /* Read before the flush and the write below, which may change errno too. */
        msg[1] = errno;
        if (c->sink != FULL)
            fflush(stdout);
        /* _exit runs no stdio cleanup, hence the explicit flush above. Status 3 tells the parent
           that the report was not written whole. */
        _exit(write(report[1], msg, sizeof msg) == reported ? 0 : 3);
    }
    /* While the parent holds a write end open, the pipe never reaches its end and drain would
       block for good. */
    close(out[1]);
    close(err[1]);
    close(report[1]);
    /* stderr first: an assertion writes there before stdout is flushed,
     * and neither pipe fills. */
    errlen = drain(err[0], goterr, sizeof goterr);
    len = drain(out[0], got, sizeof got);
    /* Returns 0 when the child died without reporting, which is what an aborting case must show. */
    n = read(report[0], msg, sizeof msg);
    close(report[0]);
    waitpid(pid, &status, 0);

    /* An emulator (qemu-user) reports the signal on the same stderr. */
    if (c->aborts && errlen > 0) {
        char *qemu = strstr(goterr, "qemu: uncaught target signal");
        /* Only a notice at the start of a line is cut off: "fatal 42\n\nqemu: ..." goes back to
           its first 10 bytes. The first test keeps qemu[-1] from reading before the buffer. */
        if (qemu && (qemu == goterr || qemu[-1] == '\n')) {
            *qemu = '\0';
            errlen = LEN(qemu - goterr);
        }
    }
    /* A single & evaluates both sides, so a mismatch on stdout does not suppress the one on
       stderr. */
    ok = same("stdout", got, len, c->out) & same("stderr", goterr, errlen, c->errout);
    if (c->aborts) {
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGABRT || n != 0) {
            printf("  ended with status %d, expected SIGABRT\n", status);
            ok = 0;
        }
        return ok;
    }
    /* Leaves before msg is compared: without a full report it may still hold its initial zeros,
       which could pass for a result. */
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || n != reported) {
        printf("  the child ended with status %d\n", status);
        return 0;
    }
    if (msg[0] != c->ret || msg[1] != c->err) {
        printf("  returned %d with errno %d, expected %d with errno %d\n", msg[0], msg[1], c->ret, c->err);
        ok = 0;
    }
    return ok;
}

int main(void)
{
    size_t i, failed = 0, count = sizeof cases / sizeof cases[0];
    for (i = 0; i < count; i++) {
        int ok = run_case(&cases[i]);
        printf("%s %s\n", ok ? "ok  " : "FAIL", cases[i].name);
        fflush(stdout);
        failed += !ok;
    }
    printf("android_calls: %zu passed, %zu failed\n", count - failed, failed);
    /* Reduced to 0 or 1, since an exit status keeps only 8 bits and a raw count of 256 would read
       as success. */
    return failed != 0;
}
