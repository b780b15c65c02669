/*
 * Decides the result screens after a run, one screen id per call to nextEventTargetId. The tip
 * counter is loaded from user defaults at construction and saved again each time the tip step is
 * decided. Each call walks the seven steps from the current one, deciding each undecided step once
 * through isStepDue and stopping at the first due one. Pending unlocks collected by the
 * level-unlocked step take priority over the walk until popUnlock empties them. After the last
 * step the end screen is handed out, and the next call starts a new sequence.
 */
#include "game/run/TWLResultShowManager.h"

#include <vector>

#include "engine/platform/GEUserDefault.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/account/TWLSocialManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

TWLResultShowManager::TWLResultShowManager() {
    // Zero when nothing was stored, so a fresh install needs three counted sequences before the
    // first tip.
    m_tipGameCount = engine::GEUserDefault::sharedUserDefault()->getIntegerForKey(kTipCountKey, 0);
}

TWLResultShowManager::~TWLResultShowManager() = default;

void TWLResultShowManager::reset() {
    m_currentStep = 0;
    for (int& state : m_stepStates) {
        state = kUndecided;
    }
    m_unlocks.clear();
}

int TWLResultShowManager::resetWithoutTip() {
    reset();
    // The tip step is already decided, so the walk passes it without calling isStepDue and the tip
    // counter is left unchanged.
    m_stepStates[kStepTip] = kSkipped;
    return 1;
}

int TWLResultShowManager::getStepState(int step) const {
    return step >= 0 && step < kStepCount ? m_stepStates[step] : kUndecided;
}

int TWLResultShowManager::nextEventTargetId() {
    // A new manager also starts at the finished step, so its first call begins a sequence here.
    if (m_currentStep >= kFinishedStep) {
        reset();
    }
    // While unlocks remain, every call returns the level-unlocked screen again, one visit per item
    // taken by popUnlock.
    if (!m_unlocks.empty()) {
        return ScreenId::kResultLevelUnlocked;
    }
    while (m_currentStep < kFinishedStep) {
        const int step = m_currentStep;
        // A step shown earlier is kShown now, so a later call passes over it and moves on.
        if (m_stepStates[step] == kUndecided) {
            if (isStepDue(step)) {
                m_stepStates[step] = kShown;
                // The current step stays here, so the next request walks on from it.
                return step + ScreenId::kResultRestore;
            }
            m_stepStates[step] = kSkipped;
        }
        ++m_currentStep;
    }
    return endScreenId();
}

int TWLResultShowManager::endScreenId() {
    // The lobby, unless test scenes are on; then the developer title in local mode, else the test
    // lobby.
    if (!VRKDebugConfig::getInstance()->useTestScenes) {
        return ScreenId::kLobby;
    }
    return TWLSocialManager::getInstance()->isLocalMode() ? ScreenId::kDeveloperTitle : ScreenId::kTestLobby;
}

bool TWLResultShowManager::passedFriend(bool medal) {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    const TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // A player with no score yet never counts as passing a friend.
    if (me == nullptr || me->getCurrentScore() < 1) {
        return false;
    }
    const int rankAfter = play->getRankAfter();
    // A smaller rank number is better, so a rank that did not drop passed nobody.
    if (rankAfter >= play->getRankBefore()) {
        return false;
    }
    // Rank 5 to 2 makes both the friend-passed and medal steps due; 5 to 4 only the friend-passed
    // step.
    return !medal || rankAfter < kMedalRankLimit;
}

bool TWLResultShowManager::isStepDue(int step) {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    // Offline runs reach only the tip step.
    if (step != kStepTip && play->getPlayMode() == TWLMainGamePlayDataManager::kPlayModeOffline) {
        return false;
    }
    const int startLevel = play->getPlayerLevel();
    const TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // Without a logged-in user the level equals the start level, so no level step is due.
    const int level = me != nullptr ? me->getLevel() : startLevel;
    switch (step) {
        case kStepFriendPassed:
            return passedFriend(false);
        case kStepMedal:
            return passedFriend(true);
        case kStepLevelUp:
        case kStepLevelReward:
            return level > startLevel;
        case kStepUnlocked:
            if (level <= startLevel) {
                return false;
            }
            // This list also drives the unlock branch at the top of nextEventTargetId.
            collectUnlocks(startLevel, level);
            return !m_unlocks.empty();
        case kStepTip: {
            // A sequence that showed any other screen neither counts toward nor shows a tip.
            for (int state : m_stepStates) {
                if (state == kShown) {
                    return false;
                }
            }
            const int count = m_tipGameCount + 1;
            // From 2 the count reaches 3: it is stored as 0 and the tip is due; from 0 it becomes
            // 1 and is not due.
            m_tipGameCount = count >= kTipEvery ? 0 : count;
            engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
            store->setIntegerForKey(kTipCountKey, m_tipGameCount);
            // Flushed at once so the count survives the app being closed.
            store->flush();
            return count >= kTipEvery;
        }
        default:
            return false;
    }
}

void TWLResultShowManager::collectUnlocks(int fromLevel, int toLevel) {
    m_unlocks.clear();
    TWLEquipmentManager* equipment = TWLEquipmentManager::getInstance();
    TWLJellyStatDataManager* jellies = TWLJellyStatDataManager::getInstance();
    std::vector<int> ids;
    // For levels 3 to 5 this lists level 4's items and then level 5's, equipment before jellies at
    // each level.
    for (int level = fromLevel + 1; level <= toLevel; ++level) {
        ids.clear();
        equipment->collectIdsForLevel(level, ids);
        jellies->collectUnlocksAt(level, ids);
        m_unlocks.insert(m_unlocks.end(), ids.begin(), ids.end());
    }
}

// Items come out in the order collectUnlocks listed them.
int TWLResultShowManager::popUnlock() {
    if (m_unlocks.empty()) {
        return -1;
    }
    const int id = m_unlocks.front();
    m_unlocks.pop_front();
    return id;
}

void TWLResultShowManager::showScreen(int screenId) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // When the manager is locked, the targets already queued are kept and run as they are.
    if (!screens->isLocked()) {
        screens->clearTargets();
        screens->pushTarget(screenId);
    }
    screens->runTargets(true);
}

}  // namespace VRKLibrary
