#include <cstring>
#include <string>

#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>

#include "libtesk_utils.h"

TEST(ErrTable, TextsByteForByte)
{
    static const char *const expected[] = {
        "no error", "param error", "no enough memory", "not implement", "not ready", "unkonwn error",
    };
    static_assert(sizeof expected / sizeof expected[0] == LIBTESK_ERR_COUNT, "six texts");
    for (int e = 0; e < LIBTESK_ERR_COUNT; ++e) {
        ASSERT_NE(libtesk_err_strs[e], nullptr) << e;
        EXPECT_STREQ(libtesk_err_strs[e], expected[e]) << e;
    }
}

// The loader reports the exported object's size: six pointers, no sentinel.
TEST(ErrTable, SymbolSpansSixPointers)
{
    Dl_info info;
    ElfW(Sym) *sym = nullptr;
    ASSERT_NE(dladdr1(&libtesk_err_strs, &info, reinterpret_cast<void **>(&sym), RTLD_DL_SYMENT), 0);
    ASSERT_NE(sym, nullptr);
    EXPECT_STREQ(info.dli_sname, "libtesk_err_strs");
    EXPECT_EQ(sym->st_size, 6 * sizeof(const char *));
    EXPECT_EQ(sizeof libtesk_err_strs, 6 * sizeof(const char *));
}

TEST(ErrTable, EntriesAreWritable)
{
    const char *saved = libtesk_err_strs[LIBTESK_ERR_NOTREADY];
    libtesk_err_strs[LIBTESK_ERR_NOTREADY] = "warming up";
    EXPECT_STREQ(libtesk_err_strs[4], "warming up");
    libtesk_err_strs[LIBTESK_ERR_NOTREADY] = saved;
    EXPECT_STREQ(libtesk_err_strs[4], "not ready");
}
