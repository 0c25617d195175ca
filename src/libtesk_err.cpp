#include "libtesk_utils.h"

// Initialised data: the loader fills the entries in, no code runs to build it.
const char *libtesk_err_strs[LIBTESK_ERR_COUNT] = {
    "no error",
    "param error",
    "no enough memory",
    "not implement",
    "not ready",
    "unkonwn error",
};
