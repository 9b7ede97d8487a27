#include <gtest/gtest.h>

#include "platform/log/Assert.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Log::SetQuiet(true);
    // A broken contract fails the running test instead of aborting the whole run.
    Assert::SetHandler([](const char* condition, const char* message, const char* file, int line) {
        ADD_FAILURE_AT(file, line) << "assertion failed: " << condition << " (" << message << ")";
    });
    return RUN_ALL_TESTS();
}
