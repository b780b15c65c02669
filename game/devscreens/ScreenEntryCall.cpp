/*
 * Runs a callback while a given screen is up in a scene other than the one running when it was
 * scheduled. The scheduler drives check each frame until the call reports done, or until the
 * screen leaves after having been up.
 */
#include "game/devscreens/ScreenEntryCall.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEScheduler.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

void ScreenEntryCall::schedule(int screenId, Call call) {
    // The scheduler retains the entry, so releasing the creation reference leaves the scheduler as
    // sole owner.
    auto* entry = new ScreenEntryCall(screenId, call);
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleSelector(
        engine::schedule_selector(&ScreenEntryCall::check), entry, 0.0f, false);
    entry->release();
}

ScreenEntryCall::ScreenEntryCall(int screenId, Call call) : m_screenId(screenId), m_call(call) {
    // Held so check can tell a new scene from the one already running.
    engine::assignRetained(m_sceneBefore, engine::GEDirector::sharedDirector()->getRunningScene());
}

ScreenEntryCall::~ScreenEntryCall() {
    engine::releaseRetained(m_sceneBefore);
}

void ScreenEntryCall::check(float) {
    engine::GEScene* running = engine::GEDirector::sharedDirector()->getRunningScene();
    VRKEventTarget* screen = TWLEventTargetManager::getInstance()->getTarget(m_screenId);
    const bool up = running != nullptr && running != m_sceneBefore && screen != nullptr && screen->isRunning() &&
                    screen->getParent() == running;
    // A screen that has left again takes nothing more.
    const bool done = up ? m_call(m_screenId) : m_wasUp;
    m_wasUp = m_wasUp || up;
    if (done) {
        // The scheduler's hold is the last: nothing of this object is touched after it goes.
        engine::GEDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            engine::schedule_selector(&ScreenEntryCall::check), this);
    }
}

}  // namespace VRKLibrary
