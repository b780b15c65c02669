/*
 * Checks the shared probability helper against the C library's rand(). Each test reseeds with a
 * fixed seed, records the numbers rand() will give, reseeds again, and then expects every chance
 * or pickWeighted call to decide from the next of those numbers taken modulo its range. Edge cases
 * check inputs that answer without drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <vector>

#include "game/foundation/VRKProbabilityHelper.h"

using VRKLibrary::VRKProbabilityHelper;

namespace {

constexpr unsigned int kSeed = 12345;

// The numbers rand() gives after seeding, so that each draw's expected answer
// can be read off the number it used.
std::vector<int> drawsAfterSeeding(int count) {
    std::srand(kSeed);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(std::rand());
    }
    // Seeding again rewinds rand(), so the helper's calls consume exactly the numbers returned
    // here.
    std::srand(kSeed);
    return numbers;
}

TEST(ProbabilityHelperTest, IsOneSharedHelper) {
    EXPECT_EQ(VRKProbabilityHelper::getInstance(), VRKProbabilityHelper::getInstance());
}

TEST(ProbabilityHelperTest, ChanceHitsWhenTheDrawFallsBelowTheHits) {
    VRKProbabilityHelper* helper = VRKProbabilityHelper::getInstance();
    const std::vector<int> numbers = drawsAfterSeeding(200);
    int hits = 0;
    for (int number : numbers) {
        const bool hit = helper->chance(100, 30);
        // chance(range, hits) hits when the draw modulo range is below hits; a draw of 1234567
        // gives 67 and misses at 30.
        EXPECT_EQ(hit, number % 100 < 30);
        hits += hit ? 1 : 0;
    }
    // Loose bounds around the expected 60 of 200.
    EXPECT_GT(hits, 30);
    EXPECT_LT(hits, 90);
}

TEST(ProbabilityHelperTest, ChanceEdgeRanges) {
    VRKProbabilityHelper* helper = VRKProbabilityHelper::getInstance();
    for (int i = 0; i < 50; ++i) {
        // Anything modulo 1 is 0, so 1 of 1 always hits; 0 hits never do; hits equal to the range
        // always do.
        EXPECT_TRUE(helper->chance(1, 1));
        EXPECT_FALSE(helper->chance(10, 0));
        EXPECT_TRUE(helper->chance(1000, 1000));
    }
    // A range below 1 is false and draws nothing.
    const std::vector<int> numbers = drawsAfterSeeding(1);
    EXPECT_FALSE(helper->chance(0, 5));
    EXPECT_FALSE(helper->chance(-3, 5));
    // The next rand() is still the first number after seeding, so the ranges below 1 drew nothing.
    EXPECT_EQ(std::rand(), numbers[0]);
}

TEST(ProbabilityHelperTest, WeightedPickWalksTheWeightsInOrder) {
    VRKProbabilityHelper* helper = VRKProbabilityHelper::getInstance();
    const std::list<int> weights = {3, 0, 5, 2};
    const std::vector<int> numbers = drawsAfterSeeding(300);
    std::vector<int> picks(weights.size(), 0);
    for (int number : numbers) {
        const int r = number % 10;
        // Weights 3, 0, 5, 2 total 10 and own remainders 0-2, 3-7 and 8-9; the zero weight owns
        // none. For r = 5: not below 3, not below 3 + 0, below 8, so index 2.
        const int expected = r < 3 ? 0 : (r < 8 ? 2 : 3);
        // A sum of 0 makes the weights' own total the range.
        const int picked = helper->pickWeighted(weights, 0);
        ASSERT_EQ(picked, expected) << "draw " << number;
        ++picks[static_cast<std::size_t>(picked)];
    }
    EXPECT_EQ(picks[1], 0);  // a weight of 0 is never picked
    EXPECT_GT(picks[0], 0);
    EXPECT_GT(picks[3], 0);
}

TEST(ProbabilityHelperTest, WeightedPickEdgeCases) {
    VRKProbabilityHelper* helper = VRKProbabilityHelper::getInstance();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(helper->pickWeighted({0, 5, 0}, 0), 1);
        // A negative sum also falls back on the total, and a lone positive weight is always
        // picked.
        EXPECT_EQ(helper->pickWeighted({7}, -4), 0);
        EXPECT_EQ(helper->pickWeighted({}, 0), -1);
        EXPECT_EQ(helper->pickWeighted({}, 10), -1);
        EXPECT_EQ(helper->pickWeighted({0, 0}, 0), -1);
        EXPECT_EQ(helper->pickWeighted({-2, 1}, 0), -1);
    }
    // A caller's sum beyond the total leaves the rest of the range unpicked.
    const std::vector<int> numbers = drawsAfterSeeding(400);
    int unpicked = 0;
    for (int number : numbers) {
        const int r = number % 10;
        const int picked = helper->pickWeighted({1, 1}, 10);
        // With range 10 and weights summing to 2, only remainders 0 and 1 land on an index; the
        // other eight give -1, about 80 percent of draws.
        EXPECT_EQ(picked, r < 2 ? r : -1);
        unpicked += picked == -1 ? 1 : 0;
    }
    EXPECT_GT(unpicked, 400 * 6 / 10);
    EXPECT_LT(unpicked, 400 * 95 / 100);
}

TEST(ProbabilityHelperTest, HugeWeightsDoNotOverflowTheTotal) {
    VRKProbabilityHelper* helper = VRKProbabilityHelper::getInstance();
    // Three largest ints sum past what an int holds, yet every pick must be a valid index.
    const std::list<int> weights = {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
    for (int i = 0; i < 20; ++i) {
        const int picked = helper->pickWeighted(weights, 0);
        EXPECT_GE(picked, 0);
        EXPECT_LE(picked, 1);  // rand() never reaches past twice the largest int
    }
}

}  // namespace
