#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include "err_table.h"
#include "libtesk_utils.h"

// What C++ callers compile against: each name's number, the table's type
// and the call's prototype (a qualifier changed in a parameter shows here).
#define NUMBER_OF(name, number, text) static_assert(name == number, #name " is " #number);
LIBTESK_ERR_TABLE(NUMBER_OF)
static_assert(LIBTESK_ERR_COUNT == 6, "six entries");
static_assert(std::is_same<decltype(libtesk_err_strs), const char *[6]>::value,
              "libtesk_err_strs is an array of six const char *");
// Only the exact prototype converts: int (int, const char *, const char *, ...).
[[maybe_unused]] constexpr int (*prototype)(int, const char *, const char *, ...) = &__android_log_print;

namespace {

struct ErrEntry {
    const char *name;
    int number;
    const char *text;
};

#define ENTRY_OF(name, number, text) {#name, name, text},
const ErrEntry entries[] = {LIBTESK_ERR_TABLE(ENTRY_OF)};

TEST(ErrTable, TextOfEachName)
{
    for (const ErrEntry &e : entries) {
        ASSERT_NE(libtesk_err_strs[e.number], nullptr) << e.name;
        EXPECT_STREQ(libtesk_err_strs[e.number], e.text) << e.name;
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
}

TEST(ErrTable, EntriesAreWritable)
{
    const char *saved = libtesk_err_strs[LIBTESK_ERR_NOTREADY];
    libtesk_err_strs[LIBTESK_ERR_NOTREADY] = "warming up";
    EXPECT_STREQ(libtesk_err_strs[4], "warming up");
    libtesk_err_strs[LIBTESK_ERR_NOTREADY] = saved;
    EXPECT_STREQ(libtesk_err_strs[4], "not ready");
}

// The permissions of the mapping that holds an address, e.g. "r--p".
std::string mapping_of(const void *p)
{
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    std::FILE *maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return "no /proc/self/maps";
    char line[512];
    std::string perms = "unmapped";
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long lo, hi;
        char mode[5];
        if (std::sscanf(line, "%lx-%lx %4s", &lo, &hi, mode) == 3 && addr >= lo && addr < hi) {
            perms = mode;
            break;
        }
    }
    std::fclose(maps);
    return perms;
}

TEST(ErrTable, TextsAreReadOnly)
{
    if (access("/proc/self/maps", R_OK) != 0)
        GTEST_SKIP() << "the fixture cannot be set up here: /proc/self/maps: " << std::strerror(errno);
    for (const ErrEntry &e : entries) {
        std::string perms = mapping_of(libtesk_err_strs[e.number]);
        ASSERT_EQ(perms.size(), 4u) << e.name << ": " << perms;
        EXPECT_EQ(perms[1], '-') << e.name << " lies in a writable mapping: " << perms;
    }
}

} // namespace
