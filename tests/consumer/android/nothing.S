/* The library's assembler file, built with the same setting; the header
 * is empty for the assembler, wherever it reaches. */
#include <libtesk_android_log.h>
	.text
	.section .note.GNU-stack,"",%progbits
