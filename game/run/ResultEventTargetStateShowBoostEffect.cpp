/*
 * Middle state of the result page. Each execute counts down and, when the timer runs out, asks the
 * page to show the next boost slot's effect. After the last slot it waits out the final delay and
 * hands control to the end state. Exit makes the page finish its counting.
 */
#include "game/run/ResultEventTargetStateShowBoostEffect.h"

#include "game/run/ResultEventTarget.h"
#include "game/run/ResultEventTargetStateEnd.h"

namespace VRKLibrary {

namespace {

constexpr float kInterval = 0.7f;
// No countdown reaches this value, so once it is set execute returns early and the end state is
// requested only once.
constexpr float kFired = 9999.0f;

}  // namespace

ResultEventTargetStateShowBoostEffect* ResultEventTargetStateShowBoostEffect::sharedInstance() {
    static ResultEventTargetStateShowBoostEffect instance;
    return &instance;
}

ResultEventTargetStateShowBoostEffect::ResultEventTargetStateShowBoostEffect() : VRKState(kStateId) {}

void ResultEventTargetStateShowBoostEffect::enter(VRKStateMain*) {
    nextSlot = 0;
    interval = kInterval;
    timer = 0.0f;
}

void ResultEventTargetStateShowBoostEffect::execute(VRKStateMain* owner, float dt) {
    auto* page = dynamic_cast<ResultEventTarget*>(owner);
    if (page == nullptr || timer >= kFired) {
        return;
    }
    timer -= dt;
    if (nextSlot < ResultEventTarget::kBoostCount) {
        if (timer <= 0.0f) {
            const bool applied = page->showBoostEffect(nextSlot);
            ++nextSlot;
            // A slot whose effect was not applied sets no delay, so the next frame tries the next
            // slot at once: with slot 0 skipped, slot 1 is shown one frame later.
            if (applied) {
                timer = interval;
            }
        }
        return;
    }
    if (timer <= 0.0f) {
        timer = kFired;
        owner->changeState(ResultEventTargetStateEnd::sharedInstance());
    }
}

void ResultEventTargetStateShowBoostEffect::exit(VRKStateMain* owner) {
    if (auto* page = dynamic_cast<ResultEventTarget*>(owner)) {
        page->finishCounting();
    }
}

}  // namespace VRKLibrary
