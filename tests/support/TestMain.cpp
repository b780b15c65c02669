#include <gtest/gtest.h>

#include "tests/support/ScratchHome.h"

// Every test program starts here: in a home of its own, whatever the user's
// environment and data folders hold.
int main(int argc, char** argv) {
    if (!testsupport::ScratchHome::enter()) {
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
