/* Must not compile under -Werror=format: libtesk_utils.h alone gives
 * __android_log_print its printf format, so a wrong argument is caught. */
#include "libtesk_utils.h"

int main(void)
{
    return __android_log_print(4, "t", "%s", 42);
}
