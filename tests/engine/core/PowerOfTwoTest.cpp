/*
 * Checks nextPowerOfTwo on exact powers, on values just above them and at the limits of unsigned
 * int.
 */
#include <gtest/gtest.h>

#include "engine/core/PowerOfTwo.h"

using namespace engine;

namespace {

TEST(NextPowerOfTwo, RoundsUpToThePowerAtOrAbove) {
    struct Case {
        unsigned int in;
        unsigned int out;
    };
    // 0x40000001 still rounds up within range, to 2^31, the highest power an unsigned int holds.
    const Case cases[] = {{1, 1},     {2, 2},     {3, 4},     {64, 64},   {65, 128},
                          {480, 512}, {512, 512}, {513, 1024}, {0x40000001u, 0x80000000u},
                          {0x80000000u, 0x80000000u},
                          // 0 and anything above 2^31 wrap around to 0.
                          {0, 0},     {0x80000001u, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(nextPowerOfTwo(c.in), c.out) << "for " << c.in;
    }
}

}  // namespace
