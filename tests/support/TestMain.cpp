#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; keep the console for failures only.
    dv::Log::SetConsoleEnabled(std::getenv("DV_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
