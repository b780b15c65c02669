#pragma once

#include "engine/core/GEActionManager.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"

namespace enginetest {

// A director that a test drives by hand: its own scheduler and action
// manager, and a clock that reads *clock, which only the test moves.
inline void driveDirectorByHand(engine::GEDirector* director, const engine::GETimeValue* clock) {
    auto* scheduler = new engine::GEScheduler();
    auto* actionManager = new engine::GEActionManager();
    scheduler->scheduleUpdateForTarget(actionManager, engine::GEScheduler::kPrioritySystem, false);
    director->setScheduler(scheduler);
    director->setActionManager(actionManager);
    scheduler->release();
    actionManager->release();
    director->setTimeSource([clock](engine::GETimeValue* value) { *value = *clock; });
}

// Purges the director, gives the real clock back and drains the test's pool.
inline void endHandDrivenDirector(engine::GEDirector* director) {
    director->purgeDirector();
    director->setTimeSource(nullptr);
    engine::GEPoolManager::sharedPoolManager()->pop();
}

}  // namespace enginetest
