/* What C callers compile against: each name's number and text, the table's
 * type and the call's prototype. A change in any fails the build or the run. */
#include <stdio.h>
#include <string.h>

#include "err_table.h"
#include "libtesk_utils.h"

#define NUMBER_OF(name, number, text) _Static_assert(name == number, #name " is " #number);
LIBTESK_ERR_TABLE(NUMBER_OF)
_Static_assert(LIBTESK_ERR_COUNT == 6, "six entries");
_Static_assert(_Generic(&libtesk_err_strs, const char *(*)[6]: 1, default: 0),
               "libtesk_err_strs is an array of six const char *");
_Static_assert(_Generic(&__android_log_print, int (*)(int, const char *, const char *, ...): 1, default: 0),
               "int __android_log_print(int, const char *, const char *, ...)");

int main(void)
{
    int fails = 0;
#define TEXT_OF(name, number, text)                                                  \
    if (strcmp(libtesk_err_strs[name], text) != 0) {                                 \
        printf("FAIL %s: \"%s\", not \"%s\"\n", #name, libtesk_err_strs[name], text); \
        fails++;                                                                     \
    }
    LIBTESK_ERR_TABLE(TEXT_OF)
    return fails;
}
