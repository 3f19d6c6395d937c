// The Android test program: GoogleTest, or with --jvm-case one child process that runs a Java VM.

#include "JvmCase.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], androidtest::kJvmCaseFlag) == 0)
        return androidtest::runJvmCase(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
