// GoogleTest's main, but for the exit status: a run that skipped a case
// exits 77, which ctest reports as skipped (SKIP_RETURN_CODE), so that a
// program that checked less than it holds never passes for one that checked
// it all. A failure still exits 1.
#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    int failed = RUN_ALL_TESTS();
    int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    if (failed != 0 || skipped == 0)
        return failed;
    std::printf("%d case(s) skipped: exit 77, a skip\n", skipped);
    return 77;
}
