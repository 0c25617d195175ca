/* One process's logging state, kept by the state file (in liba.so or in
 * this program, as the build chose) and seen by this program, liba.so,
 * libb.so and libc.so (opened with dlopen). Each case runs in a child
 * whose fd 1 (and, for the stderr logger, fd 2) is a pipe, and checks what
 * arrived there and how the child ended. */
#define LOG_TAG "main"
#include <log/log.h>

#include "libtesk_android_log.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif
/* Defined in lib.c, where NAME pastes the object's own letter in front of each function. Nothing
   is declared here for c, which main reaches through dlsym. */
int a_write(int prio, const char *text);
int a_set_minimum(int prio);
int b_write(int prio, const char *text);
int b_loggable(int prio);
int b_buf_print(int n);
void b_fatal(void);
void b_log_to_stderr(void);
#ifdef __cplusplus
}
#endif

/* Filled in by main before the first fork, so each child inherits the resolved pointer. */
static int (*c_write)(int, const char *);
static const char *program;
/* The pointer as the logger received it, not a copy of the text, so that default_tag can compare
   addresses between two calls. */
static const char *last_tag;

/* Prints what it receives, naming the default buffer (each generation
 * numbers it its own way) d, the program's own name as the tag (prog), and
 * a null file as -; in each generation's form (Debian 12: the data and the
 * text beside it; 13: one struct that holds the text). */
static void show(int buffer_id, int priority, const char *tag, const char *file, unsigned line, const char *m)
{
    char id[16];
    /* Saved before tag may be replaced by "(prog)" below. */
    last_tag = tag;
    if (tag && strcmp(tag, program) == 0)
        tag = "(prog)";
    if (buffer_id == (int)LOG_ID_DEFAULT)
        strcpy(id, "d");
    else
        snprintf(id, sizeof id, "%d", buffer_id);
    /* With a file the position follows the tag, as in "<3 5 data f.c:7> with data|"; without one
       it is left out, as in "<d 4 a> from a|". The closing bar shows where the message ended,
       since a message may carry its own newline. */
    if (file)
        printf("<%s %d %s %s:%u> %s|", id, priority, tag ? tag : "(null)", file, line, m);
    else
        printf("<%s %d %s> %s|", id, priority, tag ? tag : "(null)", m);
}
#if LIBTESK_ANDROID_LOG_API == 29
static void logger(const struct __android_logger_data *d, const char *m)
{
    show(d->buffer_id, d->priority, d->tag, d->file, d->line, m);
}
/* Lets the cases send a message with a file and line through one call, whichever struct the
   generation uses. It returns nothing, so its effect shows only in the output. */
static void write_message(int buffer_id, int priority, const char *tag, const char *file, unsigned line, const char *m)
{
    struct __android_logger_data data = {sizeof data, buffer_id, priority, tag, file, line};
    __android_log_write_logger_data(&data, m);
}
#else
static void logger(const struct __android_log_message *d)
{
    show(d->buffer_id, d->priority, d->tag, d->file, d->line, d->message);
}
static void write_message(int buffer_id, int priority, const char *tag, const char *file, unsigned line, const char *m)
{
    struct __android_log_message data = {sizeof data, buffer_id, priority, tag, file, line, m};
    __android_log_write_log_message(&data);
}
#endif

/* Status 3 tells run_case that this aborter ended the child: a case that returns gives 0 or 100
   and above. _exit does not flush stdio, hence the fflush before it. */
static void exiting_aborter(const char *m)
{
    printf("aborter: %s\n", m);
    fflush(stdout);
    _exit(3);
}

/* Leaves its text in stdout's buffer and returns, so the cases that use it show what the library
   does next. */
static void returning_aborter(const char *m)
{
    printf("aborter: %s|", m);
}

/* libbase's DefaultAborter: abort(3) alone, no flush of its own. */
static void aborting_aborter(const char *m)
{
    (void)m;
    abort();
}

static int vlog(const char *fmt, ...) __attribute__((__format__(__printf__, 1, 2)));
/* Turns variable arguments into the va_list that __android_log_vprint takes. It logs at DEBUG,
   which show prints as priority 3. */
static int vlog(const char *fmt, ...)
{
    va_list ap;
    int n;
    va_start(ap, fmt);
    n = __android_log_vprint(ANDROID_LOG_DEBUG, LOG_TAG, fmt, ap);
    va_end(ap);
    return n;
}

/* The sum checks return values as text lengths: three times 6 for "from a" and its like, 3 for
   "50%" and 3 for "b=2", 24 in all. The calls after that are checked by their output alone. */
static int logger_everywhere(void)
{
    int n;
    __android_log_set_logger(logger);
    n = a_write(ANDROID_LOG_INFO, "from a") + b_write(ANDROID_LOG_ERROR, "from b") + c_write(ANDROID_LOG_INFO, "from c");
    n += vlog("%d%%", 50) + b_buf_print(2);
    write_message(LOG_ID_SYSTEM, ANDROID_LOG_WARN, "data", "f.c", 7, "with data");
    __android_log_write(ANDROID_LOG_UNKNOWN, NULL, "no tag, no minimum");
    __android_log_set_default_tag("set");
    __android_log_write(ANDROID_LOG_INFO, NULL, "default tag");
    /* Expected bare on stdout, without the angle brackets show would add, although a logger is
       set. */
    ALOGI("__android_log_print keeps no state\n");
    return n;
}

static int minimum_everywhere(void)
{
    int before = a_set_minimum(ANDROID_LOG_WARN), n;
    /* The setter returns the previous minimum, which is ANDROID_LOG_DEFAULT in a fresh child. The
       -1 matches no expected result, so the case fails. */
    if (before != ANDROID_LOG_DEFAULT || __android_log_get_minimum_priority() != ANDROID_LOG_WARN)
        return -1;
    n = b_loggable(ANDROID_LOG_INFO) * 10 + b_loggable(ANDROID_LOG_WARN);
    b_write(ANDROID_LOG_INFO, "filtered b\n");
    c_write(ANDROID_LOG_INFO, "filtered c\n");
    __android_log_write(ANDROID_LOG_DEBUG, LOG_TAG, "filtered main\n");
    b_write(ANDROID_LOG_WARN, "b warns\n");
    c_write(ANDROID_LOG_ERROR, "c errs\n");
    ALOGD("__android_log_print: unfiltered\n");
    /* Expected 101: INFO is not loggable (0 * 10), WARN is (1), and resetting the minimum returns
       the WARN set above (100). */
    return n + 100 * (a_set_minimum(ANDROID_LOG_DEFAULT) == ANDROID_LOG_WARN);
}

static int no_minimum(void)
{
    b_write(ANDROID_LOG_VERBOSE, "verbose\n");
    /* Expected 1: lib.c passes ANDROID_LOG_INFO as the default priority, so DEBUG gives 0 and INFO
       gives 1. */
    return b_loggable(ANDROID_LOG_DEBUG) * 10 + b_loggable(ANDROID_LOG_INFO);
}

static int default_aborter(void)
{
    /* With no newline and stdout on a pipe, this text waits in the stdio buffer. It reaches the
       parent only if something flushes before SIGABRT. */
    printf("pending ");
    b_fatal();
    return 0;
}

/* The message ends in a newline and exiting_aborter adds another, hence the two at the end of the
   expected text. Status 3 shows that b's assertion used the aborter set here. */
static int set_aborter(void)
{
    __android_log_set_aborter(exiting_aborter);
    b_fatal();
    return 0;
}

static int call_aborter(void)
{
    __android_log_set_aborter(exiting_aborter);
    __android_log_call_aborter("direct");
    return 0;
}

static int call_default_aborter(void)
{
    printf("pending");
    __android_log_call_aborter("direct");
    return 0;
}

/* A default tag is copied, not copied again when it is set again, and a
 * null one restores the program's name. */
static int default_tag(void)
{
    char tag[] = "abc";
    const char *first, *kept;
    __android_log_set_logger(logger);
    __android_log_set_default_tag(tag);
    /* Had the library kept the caller's pointer, the next message would show the tag "xyz". */
    strcpy(tag, "xyz");
    __android_log_write(ANDROID_LOG_INFO, NULL, "copied");
    first = last_tag;
    /* Same text at another address: the stored copy should stay in place, so both messages must
       carry the same tag pointer. */
    __android_log_set_default_tag("abc");
    __android_log_write(ANDROID_LOG_INFO, NULL, "kept");
    kept = last_tag;
    __android_log_set_default_tag(NULL);
    __android_log_write(ANDROID_LOG_INFO, NULL, "restored");
    return first != kept ? -1 : 0;
}

static int returning_aborter_returns(void)
{
    __android_log_set_aborter(returning_aborter);
    __android_log_call_aborter("direct");
    printf("returned");
    return 0;
}

/* Unlike __android_log_call_aborter, the assertion must not come back: if b_fatal returned, the
   child would exit with 0 and the expected SIGABRT would be missing. */
static int assert_aborts_after_returning_aborter(void)
{
    __android_log_set_aborter(returning_aborter);
    b_fatal();
    return 0;
}

static int flushed_before_aborter(void)
{
    __android_log_set_aborter(aborting_aborter);
    printf("pending ");
    __android_log_call_aborter("direct");
    return 0;
}

static int null_aborter_restores_default(void)
{
    /* Set first so that a NULL that was ignored would show, as "aborter: direct" and exit status
       3. */
    __android_log_set_aborter(exiting_aborter);
    __android_log_set_aborter(NULL);
    printf("pending");
    __android_log_call_aborter("direct");
    return 0;
}

/* Its address resolves to the state file's own, which flushes too
 * (volatile: the compiler would call the inline one it knows). */
static int default_aborter_address(void)
{
    __android_aborter_function volatile f = __android_log_default_aborter;
    printf("pending");
    f("direct");
    return 0;
}

/* Every call against the silencing rule: formats tested, texts tested, a
 * silenced message nowhere and its arguments not read. */
static char silenced_count_fmt[] = "This application%n";
static int silencing_calls(void)
{
    /* Stays -1 only if no silenced format is processed: the %n after "This application" would
       store 16. */
    int stored = -1, n;
    /* The second call's format is "%s", which passes; its text begins with the silenced words but
       is printed all the same, and counts 19. */
    n = vlog(silenced_count_fmt, &stored) + vlog("%s", "This application 1|");
    n += __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, "t", silenced_count_fmt, &stored);
    n += __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, "t", "%s", "This application 2|");
    /* The first text is silenced and adds 0. The second differs at its fifteenth byte, a dot, so
       it passes and adds 16, for a total of 19 + 19 + 16. */
    n += __android_log_write(ANDROID_LOG_INFO, "t", "This application") + __android_log_write(ANDROID_LOG_INFO, "t", "This applicati.|");
    n += __android_log_buf_write(LOG_ID_MAIN, ANDROID_LOG_INFO, "t", "This application");
    write_message(LOG_ID_MAIN, ANDROID_LOG_INFO, "t", "f.c", 1, "This application");
    write_message(LOG_ID_MAIN, ANDROID_LOG_INFO, "t", "f.c", 2, "passes|");
    return stored == -1 ? n : -1;
}
static int silencing_no_logger(void) { return silencing_calls(); }
static int silencing_logger(void)
{
    __android_log_set_logger(logger);
    return silencing_calls();
}

/* Filtered by the minimum: not formatted, so a %n stores nothing. */
static char count_fmt[] = "%n";
static int filtered_not_formatted(void)
{
    /* A processed %n would store 0 here, as nothing precedes it, so the start value has to be
       something else. */
    int stored = -1, n;
    __android_log_set_minimum_priority(ANDROID_LOG_WARN);
    n = vlog(count_fmt, &stored) + __android_log_buf_print(LOG_ID_MAIN, ANDROID_LOG_INFO, "t", count_fmt, &stored);
    return stored == -1 ? n : -1;
}

/* An assertion's message reaches the logger at ANDROID_LOG_FATAL, and
 * stderr. */
static int assert_to_logger(void)
{
    /* Here the case table also sends fd 2 to the pipe, so both copies of the message are seen. The
       logger's copy waits in stdout's buffer until exiting_aborter flushes it. */
    __android_log_set_logger(logger);
    __android_log_set_aborter(exiting_aborter);
    b_fatal();
    return 0;
}

static int stderr_logger(void)
{
    b_log_to_stderr();
    /* The lengths 9 and 5 do not count the newline that follows each message in the expected
       output. */
    return b_write(ANDROID_LOG_INFO, "to stderr") + c_write(ANDROID_LOG_INFO, "c too");
}

/* Set and read from many threads at once: each read is a value set. */
static void *churn(void *arg)
{
    int i, bad = 0;
    for (i = 0; i < 2000; i++) {
        /* Threads given a null argument start at ERROR and the others at WARN, so the two kinds
           set opposite values at the same step. */
        int prio = (i + (arg != NULL)) % 2 ? ANDROID_LOG_WARN : ANDROID_LOG_ERROR, got;
        __android_log_set_minimum_priority(prio);
        __android_log_set_logger(i % 2 ? logger : __android_log_logd_logger);
        __android_log_set_default_tag(i % 2 ? "x" : "y");
        got = __android_log_get_minimum_priority();
        /* The value read may be one another thread has just set, so either of the two is accepted. */
        bad += got != ANDROID_LOG_WARN && got != ANDROID_LOG_ERROR;
        /* DEBUG is below both minimums, so nothing may be printed; the case expects empty output. */
        b_write(ANDROID_LOG_DEBUG, "filtered\n");
    }
    return bad ? arg : NULL;
}
static int threads(void)
{
    pthread_t t[4];
    void *r;
    int i, bad = 0;
    for (i = 0; i < 4; i++)
        pthread_create(&t[i], NULL, churn, i % 2 ? &bad : NULL);
    for (i = 0; i < 4; i++) {
        pthread_join(t[i], &r);
        bad += r != NULL;
    }
    return bad;
}

/* How a child must end: status 0 after its function returned the expected value, death by SIGABRT,
   or the status 3 of exiting_aborter. */
enum end { EXITS, ABORTS, EXITS_3 };
/* Shares 14 bytes with "This application" and then differs, the nearest text that must still pass.
   A macro, so that it joins the string literals around it. */
#define A "This applicati.|"
struct state_case {
    const char *name;
    int (*run)(void);
    const char *out; /* the bytes that reach fd 1 (and fd 2) */
    /* Compared in the child, and only when run returns; cases that end in an aborter leave it 0. */
    int ret;
    enum end end;
    int err; /* fd 2 to the pipe as well */
};

/* Each entry runs in its own child and starts from untouched logging state, so entries do not
   depend on their order. The expected text must stay below the 1024 bytes of run_case's buffer. */
static const struct state_case cases[] = {
    {"a logger set in the program gets what every object writes", logger_everywhere,
     "<d 4 a> from a|<d 6 b> from b|<d 4 c> from c|<d 3 main> 50%|<1 5 b> b=2|<3 5 data f.c:7> with data|"
     "<d 0 (prog)> no tag, no minimum|<d 4 set> default tag|__android_log_print keeps no state\n",
     6 + 6 + 6 + 3 + 3, EXITS, 0},
    {"a minimum set in a filters b, c (dlopen) and the program, not __android_log_print", minimum_everywhere,
     "b warns\nc errs\n__android_log_print: unfiltered\n", 101, EXITS, 0},
    {"no minimum set: default_prio decides, writes are not filtered", no_minimum, "verbose\n", 1, EXITS, 0},
    {"the default tag: copied, kept when set again, a null one the program's name", default_tag,
     "<d 4 abc> copied|<d 4 abc> kept|<d 4 (prog)> restored|", 0, EXITS, 0},
    {"default aborter: the message and stdout reach the pipe, then SIGABRT", default_aborter,
     "pending fatal from b\n", 0, ABORTS, 0},
    {"a set aborter gets the assertion's message", set_aborter, "fatal from b\naborter: fatal from b\n\n", 0, EXITS_3, 0},
    {"__android_log_call_aborter calls the set aborter", call_aborter, "aborter: direct\n", 0, EXITS_3, 0},
    {"__android_log_call_aborter: by default, stdout flushed, SIGABRT", call_default_aborter, "pending", 0, ABORTS, 0},
    {"__android_log_call_aborter returns when the aborter returns", returning_aborter_returns,
     "aborter: direct|returned", 0, EXITS, 0},
    {"__android_log_assert aborts after an aborter that returns", assert_aborts_after_returning_aborter,
     "fatal from b\naborter: fatal from b\n|", 0, ABORTS, 0},
    {"stdout is flushed before an aborter that aborts", flushed_before_aborter, "pending ", 0, ABORTS, 0},
    {"a null aborter restores the default", null_aborter_restores_default, "pending", 0, ABORTS, 0},
    {"the default aborter's address: the state file's, which flushes", default_aborter_address, "pending", 0, ABORTS, 0},
    {"silencing, no logger: formats and texts tested, arguments unread", silencing_no_logger,
     "This application 1|This application 2|" A "passes|", 19 + 19 + 16, EXITS, 0},
    {"silencing, a logger set: it gets what passes, nothing silenced", silencing_logger,
     "<d 3 main> This application 1||<0 4 t> This application 2||<d 4 t> " A "|<0 4 t f.c:2> passes||",
     19 + 19 + 16, EXITS, 0},
    {"a message below the minimum is not formatted", filtered_not_formatted, "", 0, EXITS, 0},
    {"an assertion to the logger, at ANDROID_LOG_FATAL, and to stderr", assert_to_logger,
     "fatal from b\n\n<d 7 b> fatal from b\n|aborter: fatal from b\n\n", 0, EXITS_3, 1},
    {"the stderr logger, its address taken in b", stderr_logger, "to stderr\nc too\n", 9 + 5, EXITS, 1},
    {"set and get from four threads at once", threads, "", 0, EXITS, 0},
};

static int run_case(const struct state_case *c)
{
    int out[2], status = 0, ok = 1;
    char got[1024];
    size_t len = 0;
    ssize_t n;
    pid_t pid;
    /* Text still buffered here would be copied into the child by fork and come out again in its
       pipe. */
    fflush(stdout);
    if (pipe(out) != 0)
        return 0;
    pid = fork();
    if (pid == 0) {
        int ret;
        close(out[0]);
        dup2(out[1], 1);
        if (c->err)
            dup2(out[1], 2);
        close(out[1]);
        ret = c->run();
        /* _exit does not flush stdio, so what the case printed would be lost without this. */
        fflush(stdout);
        /* A wrong result is reported through its low six bits, which keeps the status within 100
           to 163: 47 gives 147, and -1 gives 163. */
        _exit(ret == c->ret ? 0 : 100 + (ret & 63));
    }
    /* While the parent holds a write end, read would never see the end of the data. */
    close(out[1]);
    /* Reads to the end before waitpid, since a child blocked on a full pipe would never exit. One
       byte stays free for the terminator; once the rest is full, a read of 0 bytes returns 0 and
       ends the loop. */
    while ((n = read(out[0], got + len, sizeof got - 1 - len)) > 0)
        len += (size_t)n;
    got[len] = '\0';
    close(out[0]);
    waitpid(pid, &status, 0);
    /* Comparing the lengths first keeps memcmp within both buffers and catches a stray null byte
       in the output. */
    if (len != strlen(c->out) || memcmp(got, c->out, len) != 0) {
        printf("  printed [%s], expected [%s]\n", got, c->out);
        ok = 0;
    }
    /* The signal number and the exit status mean something only after WIFSIGNALED or WIFEXITED
       holds, so those are tested first. */
    if (c->end == ABORTS ? !WIFSIGNALED(status) || WTERMSIG(status) != SIGABRT
                         : !WIFEXITED(status) || WEXITSTATUS(status) != (c->end == EXITS_3 ? 3 : 0)) {
        printf("  ended with status %#x (an exit of 1xx: returned xx, not %d)\n", status, c->ret);
        ok = 0;
    }
    return ok;
}

int main(int argc, char **argv)
{
    size_t i, failed = 0, count = sizeof cases / sizeof cases[0];
    void *c;
    (void)argc;
    /* Keeps what follows the last slash, so "./dir/prog" becomes "prog", the form show expects as
       the default tag. */
    program = strrchr(argv[0], '/') ? strrchr(argv[0], '/') + 1 : argv[0];
    /* RTLD_LOCAL keeps c's symbols out of the global scope, so they are looked up through the
       handle. It is never closed, because c_write points into the object. */
    c = dlopen("libstate_c.so", RTLD_NOW | RTLD_LOCAL);
    /* ISO C defines no conversion from void * to a function pointer, so the result is stored
       through a void ** view of c_write. */
    if (!c || !(*(void **)&c_write = dlsym(c, "c_write"))) {
        printf("dlopen: %s\n", dlerror());
        return 1;
    }
    for (i = 0; i < count; i++) {
        int ok = run_case(&cases[i]);
        printf("%s %s\n", ok ? "ok  " : "FAIL", cases[i].name);
        failed += !ok;
    }
    printf("android_state: %zu passed, %zu failed\n", count - failed, failed);
    return failed != 0;
}
