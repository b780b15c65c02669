/*
 * Decides when to ask for a rating from the score, using the last score stored in the engine's
 * user defaults, or from the level. It also forwards settings and events to the shared rating
 * component.
 */
#include "game/foundation/RatingPromptPolicy.h"

#include <cmath>

#include "engine/platform/GEUserDefault.h"
#include "game/foundation/RatingPrompt.h"

namespace {

constexpr int kScoreStep = 1000000;
constexpr int kFirstRatingLevel = 5;

// The whole millions of a score, counted in 32-bit floating point.
float wholeMillions(int score) {
    // A float holds every int only up to 16,777,216; above that, 16,999,999 rounds to 17,000,000
    // and counts as 17 millions.
    return std::floor(static_cast<float>(score) / static_cast<float>(kScoreStep));
}

}  // namespace

void configureRatingPrompt() {
    ratingPromptSetAppId(kRatingStoreIdentifier);
    ratingPromptSetDebug(false);
    // -1 turns off the component's own counters.
    ratingPromptSetSignificantEventsUntilPrompt(-1);
    ratingPromptSetUsesUntilPrompt(-1);
    ratingPromptSetDaysUntilPrompt(-1.0);
}

bool shouldAskForRating(int score, int level) {
    // A score of exactly 1,000,000 does not count.
    if (score > kScoreStep) {
        engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
        const int lastScore = store->getIntegerForKey(kLastRateScoreKey, 0);
        // 0 is the default when nothing is stored. With last 1,900,000 and score 2,100,000, 2 > 1
        // gives yes and the score is stored; a later 2,800,000 gives 2 > 2, false, and falls
        // through to the level rule.
        if (lastScore == 0 || wholeMillions(score) > wholeMillions(lastScore)) {
            store->setIntegerForKey(kLastRateScoreKey, score);
            // Flushed at once, so the stored score survives the app quitting.
            store->flush();
            return true;
        }
    }
    // Levels 5, 8 and 11 all have level % 3 == 2; a level argument of -1 fails the first test.
    return level >= kFirstRatingLevel && level % 3 == 2;
}

void ratingSignificantEvent() {
    RatingPrompt::sharedPrompt()->userDidSignificantEvent();
}

void ratingPromptSetAppId(const char* appId) {
    RatingPrompt::sharedPrompt()->setAppId(appId != nullptr ? appId : "");
}

void ratingPromptSetSignificantEventsUntilPrompt(int count) {
    RatingPrompt::sharedPrompt()->setSignificantEventsUntilPrompt(count);
}

void ratingPromptSetUsesUntilPrompt(int count) {
    RatingPrompt::sharedPrompt()->setUsesUntilPrompt(count);
}

void ratingPromptSetDaysUntilPrompt(double days) {
    RatingPrompt::sharedPrompt()->setDaysUntilPrompt(days);
}

void ratingPromptSetDebug(bool debug) {
    RatingPrompt::sharedPrompt()->setDebug(debug);
}
