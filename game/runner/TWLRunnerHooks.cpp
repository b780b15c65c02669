/*
 * Hooks that do nothing: both adders return null and removal is a no-op, so without registered
 * hooks no effect is made.
 */
#include "game/runner/TWLRunnerHooks.h"

namespace VRKLibrary {

TWLRunnerEffect* TWLRunnerHooks::addBatchEffect(int, const engine::GEPoint&, float) {
    return nullptr;
}

TWLRunnerEffect* TWLRunnerHooks::addEffect(int, const engine::GEPoint&, float) {
    return nullptr;
}

void TWLRunnerHooks::removeEffectsOfType(int) {}

}  // namespace VRKLibrary
