// The same program, compiled as C++.
#include "compat.c"
