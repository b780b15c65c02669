/*
 * Checks when the game asks for a rating. shouldAskForRating takes a score and a level: a score in
 * a new whole million above the one stored under LastRateScore asks and is stored, and certain
 * levels ask without storing anything. The stored value is read as a fresh start would read it.
 * The last test checks how configureRatingPrompt sets up the shared prompt and that a significant
 * event reaches it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/EngineState.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/RatingPrompt.h"
#include "game/foundation/RatingPromptPolicy.h"

using engine::GEUserDefault;
using engine::PlatformDirectories;

namespace {

class RatingPromptPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformDirectories::setDataHome(data.path());
        // The prompt is shared, so it is cleared on both sides of each test.
        RatingPrompt::sharedPrompt()->clear();
    }
    void TearDown() override {
        RatingPrompt::sharedPrompt()->clear();
        testsupport::forgetFilesAndStores();
    }

    // "LastRateScore" as a fresh start of the game reads it from the file.
    static int storedLastScore() {
        return testsupport::reopenedUserDefault()->getIntegerForKey(kLastRateScoreKey, -1);
    }

    testsupport::TemporaryFolder data;
};

TEST_F(RatingPromptPolicyTest, EachNewWholeMillionAsksOnce) {
    const struct Step {
        int score;
        bool ask;
        int stored;  // "LastRateScore" afterwards; -1 while never written
    } steps[] = {
        {999999, false, -1},
        {1000000, false, -1},  // exactly one million is not more than one million
        {1500000, true, 1500000},
        {1900000, false, 1500000},
        {1999999, false, 1500000},
        {2000001, true, 2000001},
        {1200000, false, 2000001},
        {3000000, true, 3000000},
        {3000001, false, 3000000},
        {2147483647, true, 2147483647},
    };
    // Steps run in order against one stored value: 1900000 and 1999999 stay in the million of
    // 1500000, 1200000 is below the stored score, and each ask overwrites it.
    for (const Step& step : steps) {
        EXPECT_EQ(shouldAskForRating(step.score, -1), step.ask) << step.score;
        EXPECT_EQ(storedLastScore(), step.stored) << step.score;
    }
}

TEST_F(RatingPromptPolicyTest, LevelsFiveEightElevenAsk) {
    const struct Case {
        int level;
        bool ask;
    } cases[] = {
        {-1, false}, {0, false}, {2, false}, {4, false}, {5, true}, {6, false},
        {7, false},  {8, true},  {11, true}, {14, true}, {15, false},
    };
    // Of the levels tried, only 5, 8, 11 and 14 ask.
    for (const Case& c : cases) {
        EXPECT_EQ(shouldAskForRating(-1, c.level), c.ask) << c.level;
    }
    // Level asks never write LastRateScore.
    EXPECT_EQ(storedLastScore(), -1);
}

TEST_F(RatingPromptPolicyTest, AScoreThatDoesNotAskFallsBackToTheLevel) {
    EXPECT_TRUE(shouldAskForRating(1500000, 4));
    // 1600000 is in the same million as the stored 1500000 and level 4 does not ask, so neither
    // reason holds; with level 8 the level alone asks.
    EXPECT_FALSE(shouldAskForRating(1600000, 4));
    EXPECT_TRUE(shouldAskForRating(1600000, 8));
    EXPECT_EQ(storedLastScore(), 1500000);
}

TEST_F(RatingPromptPolicyTest, TheComponentIsConfiguredSoThatOnlyThePolicyChooses) {
    configureRatingPrompt();
    RatingPrompt* prompt = RatingPrompt::sharedPrompt();
    EXPECT_EQ(prompt->appId(), kRatingStoreIdentifier);
    EXPECT_FALSE(prompt->debug());
    EXPECT_EQ(prompt->significantEventsUntilPrompt(), -1);
    EXPECT_EQ(prompt->usesUntilPrompt(), -1);
    EXPECT_EQ(prompt->daysUntilPrompt(), -1.0);
    // The settings are checked for the order they were applied in as well as their values.
    EXPECT_EQ(prompt->settingOrder(), (std::vector<std::string>{"appId", "debug", "significantEventsUntilPrompt",
                                                                "usesUntilPrompt", "daysUntilPrompt"}));

    testing::internal::CaptureStdout();
    // One significant event must be counted and logged on standard output.
    ratingSignificantEvent();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(prompt->significantEvents(), 1);
    EXPECT_NE(log.find("rating prompt"), std::string::npos) << log;
}

}  // namespace
