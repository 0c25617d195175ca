// What a log call cannot cost less than, written here so that the
// comparison does not depend on the library under test.
#ifndef LIBTESK_TESTS_FLOOR_H
#define LIBTESK_TESTS_FLOOR_H

using Logger = int (*)(int prio, const char *tag, const char *fmt, ...);

// A variadic call that compares the format's first 15 bytes, nothing more.
int floor_silenced(int prio, const char *tag, const char *fmt, ...);
// One bounded format into a 256-byte stack buffer, strlen and one fputs:
// the cheapest code whose output and failures are the library's.
int floor_print(int prio, const char *tag, const char *fmt, ...);
// The format handed straight to vprintf.
int direct_vprintf(int prio, const char *tag, const char *fmt, ...);

#endif
