/*
 * First state of the result page. On entry it reads the run from the play manager and sets the
 * page's counting targets and bonus texts. It also applies the character bonuses, adding the
 * relief character's after a revive. A short countdown then hands control to the boost-effect
 * state, and exit makes the page finish its counting.
 */
#include "game/run/ResultEventTargetStateStart.h"

#include <string>

#include "game/course/TWLLevelContentsDataManager.h"
#include "game/run/ResultEventTarget.h"
#include "game/run/ResultEventTargetStateShowBoostEffect.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

namespace {

constexpr float kStartTime = 0.5f;
constexpr float kResultStartFired = 9999.0f;

}  // namespace

ResultEventTargetStateStart* ResultEventTargetStateStart::sharedInstance() {
    static ResultEventTargetStateStart instance;
    return &instance;
}

ResultEventTargetStateStart::ResultEventTargetStateStart() : VRKState(kStateId) {}

void ResultEventTargetStateStart::enter(VRKStateMain* owner) {
    auto* page = dynamic_cast<ResultEventTarget*>(owner);
    if (page == nullptr) {
        return;
    }
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    const int bonus = TWLLevelContentsDataManager::getInstance()->getBonusScore(play->getPlayerLevel());
    // The level bonus is in thousandths, and the factor is clamped to between 1 and 3: a bonus of
    // 250 gives 250 / 1000 + 1 = 1.25, so a score of 1000 counts up to 1250.
    const auto factor = static_cast<float>(
        ResultEventTarget::clampFloat(static_cast<float>(static_cast<double>(bonus) / 1000.0 + 1.0), 1.0f, 3.0f));
    page->setScoreTarget(static_cast<int>(static_cast<float>(play->getScore()) * factor), true);
    // The same bonus is shown as a percent: 250 / 10 gives "25%".
    page->setLevelBonusText(std::to_string(bonus / 10) + "%");
    page->setComboCountText("x" + std::to_string(play->getBonusComboCount()));
    page->setCoinTarget(play->getCoins(), true);
    page->setExpTarget(play->getRunExp(), true);
    page->applyCharacterBonus(play->getCharacterSeq());
    if (play->getReviveCount() > 0) {
        page->applyCharacterBonus(play->getReliefCharacterSeq());
    }
    timer = kStartTime;
}

void ResultEventTargetStateStart::execute(VRKStateMain* owner, float dt) {
    timer -= dt;
    if (timer <= 0.0f) {
        // The timer is pushed out of reach so the change of state is requested only once.
        timer = kResultStartFired;
        owner->changeState(ResultEventTargetStateShowBoostEffect::sharedInstance());
    }
}

void ResultEventTargetStateStart::exit(VRKStateMain* owner) {
    if (auto* page = dynamic_cast<ResultEventTarget*>(owner)) {
        page->finishCounting();
    }
}

}  // namespace VRKLibrary
