#pragma once

// When the game asks the player to rate it: after a run whose score passes
// another whole million, and when the reward of levels 5, 8, 11, ... is
// confirmed. The prompt itself belongs to the platform's rating component.

// The user-defaults key of the score at which the score rule last said yes.
constexpr const char* kLastRateScoreKey = "LastRateScore";
// The game's identifier in the platform store.
constexpr const char* kRatingStoreIdentifier = "100000001";

// Once at launch: the store identifier, then debug off and the component's own
// counters off (-1), so that only the policy below chooses the moment.
void configureRatingPrompt();
// Callers pass -1 for the argument they do not use. A score above one million
// that reached a higher whole million than the last one asked for (or the
// first such score) answers yes and is stored; otherwise levels of at least 5
// with level % 3 == 2 answer yes.
bool shouldAskForRating(int score, int level);
// Tells the component that it may prompt now.
void ratingSignificantEvent();

// The component's settings.
void ratingPromptSetAppId(const char* appId);
void ratingPromptSetSignificantEventsUntilPrompt(int count);
void ratingPromptSetUsesUntilPrompt(int count);
void ratingPromptSetDaysUntilPrompt(double days);
void ratingPromptSetDebug(bool debug);
