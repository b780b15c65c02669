#pragma once

#include <deque>

#include "game/foundation/ScreenId.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// Decides the chain of result screens after a run: seven steps in a fixed
// order (restore result, friend passed, medal, level up, level reward, level
// unlocked, tip), each decided once per sequence from the run's play data and
// the player, and handed out one screen id at a time until the end screen
// (the lobby). It also lists the items the levels gained in the run unlock,
// which the level-unlocked screen shows one per visit. Main thread only.
class TWLResultShowManager : public VRKSingleton<TWLResultShowManager> {
public:
    static constexpr int kStepCount = 7;
    // The current step of a finished sequence (and of a new manager).
    static constexpr int kFinishedStep = kStepCount;
    // Step k leads to screen ScreenId::kResultRestore + k.
    static constexpr int kStepRestore = 0;
    static constexpr int kStepFriendPassed = 1;
    static constexpr int kStepMedal = 2;
    static constexpr int kStepLevelUp = 3;
    static constexpr int kStepLevelReward = 4;
    static constexpr int kStepUnlocked = 5;
    static constexpr int kStepTip = 6;
    // Ranks below this one earn a medal (ranks count from 1).
    static constexpr int kMedalRankLimit = 4;
    // A tip follows every third sequence that showed nothing else.
    static constexpr int kTipEvery = 3;
    static constexpr const char* kTipCountKey = "GameCountForResultTip";

    enum StepState { kUndecided = 0, kSkipped = 1, kShown = 2 };

    ~TWLResultShowManager() override;

    // A new sequence: nothing decided, no unlocks.
    void reset();
    // A new sequence that ends without a tip (after a restored run). Returns 1.
    int resetWithoutTip();
    // The screen to show next (19 to 24) or the end screen. Asked after the
    // end screen was handed out, it starts a new sequence.
    int nextEventTargetId();
    // Replaces every shown screen with the given one, in a new scene.
    static void showScreen(int screenId);
    // Whether the step's screen is due; the tip step also counts the
    // sequences without other screens.
    bool isStepDue(int step);
    // Lists the equipment, then the jellies, unlocked at each level after
    // fromLevel up to toLevel, lower levels first.
    void collectUnlocks(int fromLevel, int toLevel);
    // The first listed item, taken off the list; -1 when none is left.
    int popUnlock();

    int getCurrentStep() const { return m_currentStep; }
    // kUndecided for a step outside 0 to 6.
    int getStepState(int step) const;
    int getTipGameCount() const { return m_tipGameCount; }
    const std::deque<int>& getUnlocks() const { return m_unlocks; }

private:
    friend class VRKSingleton<TWLResultShowManager>;
    TWLResultShowManager();

    // A friend passed in the ranking; medal when the new rank is good enough.
    bool passedFriend(bool medal);
    int endScreenId();

    int m_currentStep = kFinishedStep;
    int m_stepStates[kStepCount] = {};
    std::deque<int> m_unlocks;
    int m_tipGameCount = 0;
};

}  // namespace VRKLibrary
