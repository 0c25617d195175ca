/* A program built out of tree against an installed libtesk_utils. */
#include <libtesk_utils.h>

int main(void)
{
    return __android_log_print(4, "consumer", "%s\n", libtesk_err_strs[LIBTESK_ERR_NOTREADY]) == 10 ? 0 : 1;
}
