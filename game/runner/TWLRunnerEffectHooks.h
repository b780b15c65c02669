#pragma once

#include "game/runner/TWLRunnerHooks.h"

namespace VRKLibrary {

// The runner's effects made by the shared effect managers: the run registers
// it with TWLRunnerServices once it has set up the managers' nodes.
class TWLRunnerEffectHooks : public TWLRunnerHooks {
public:
    TWLRunnerEffect* addBatchEffect(int type, const engine::GEPoint& position, float duration) override;
    TWLRunnerEffect* addEffect(int type, const engine::GEPoint& position, float duration) override;
    void removeEffectsOfType(int type) override;
};

}  // namespace VRKLibrary
