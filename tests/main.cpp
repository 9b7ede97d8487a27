#include <gtest/gtest.h>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
