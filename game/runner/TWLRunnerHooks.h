#pragma once

#include "engine/core/GEPoint.h"

namespace VRKLibrary {

class TWLRunnerEffect;

// What the runner needs of the run's effect managers. The run registers an
// implementation with TWLRunnerServices (TWLRunnerEffectHooks reaches the
// shared managers); until then no effect is made.
class TWLRunnerHooks {
public:
    virtual ~TWLRunnerHooks() = default;

    // An effect of the batch-node effect manager at a world position for the
    // duration in seconds (-1 endless); null when none is made.
    virtual TWLRunnerEffect* addBatchEffect(int type, const engine::GEPoint& position, float duration);
    // The same of the effect manager that draws the particle trails.
    virtual TWLRunnerEffect* addEffect(int type, const engine::GEPoint& position, float duration);
    // Removes every effect of the type from the effect manager at once.
    virtual void removeEffectsOfType(int type);
};

}  // namespace VRKLibrary
