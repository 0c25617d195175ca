// Counts malloc, calloc and realloc calls, glibc's own included, by
// replacing them in the program. Not for sanitizer or valgrind runs: they
// bring allocators of their own.
#ifndef LIBTESK_TESTS_ALLOC_COUNTER_H
#define LIBTESK_TESTS_ALLOC_COUNTER_H

void alloc_counter_start();
int alloc_counter_stop(); // allocations since start

#endif
