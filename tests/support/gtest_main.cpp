// GoogleTest's main, but for the exit status: a run that skipped a case
// exits 77, which ctest reports as skipped (SKIP_RETURN_CODE), so that a
// program that checked less than it holds never passes for one that checked
// it all. A failure still exits 1. A case whose fixture this machine
// cannot give skips itself (capture.h); every case captures stdout into a
// temporary file, so without one the whole program is a skip.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::FILE *tmp = std::tmpfile();
    if (!tmp) {
        std::printf("skip: no temporary file to capture stdout into: %s\n", std::strerror(errno));
        return 77;
    }
    std::fclose(tmp);
    int failed = RUN_ALL_TESTS();
    int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    if (failed != 0 || skipped == 0)
        return failed;
    std::printf("%d case(s) skipped: exit 77, a skip\n", skipped);
    return 77;
}
