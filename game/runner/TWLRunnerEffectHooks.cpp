/*
 * Forwards the runner's effect requests to the shared managers. Batch effects go to
 * TWBatchNodeEffectMgr; other effects and removal by type go to TWLEffectManager. Whatever effect
 * or null the manager returns is passed back unchanged.
 */
#include "game/runner/TWLRunnerEffectHooks.h"

#include "game/runner/TWBatchNodeEffectMgr.h"
#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

TWLRunnerEffect* TWLRunnerEffectHooks::addBatchEffect(int type, const engine::GEPoint& position, float duration) {
    return TWBatchNodeEffectMgr::sharedManager()->addEffect(type, position, duration);
}

TWLRunnerEffect* TWLRunnerEffectHooks::addEffect(int type, const engine::GEPoint& position, float duration) {
    return TWLEffectManager::sharedManager()->addEffect(type, position, duration);
}

void TWLRunnerEffectHooks::removeEffectsOfType(int type) {
    TWLEffectManager::sharedManager()->removeEffectsOfType(type);
}

}  // namespace VRKLibrary
