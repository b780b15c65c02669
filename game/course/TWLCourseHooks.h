#pragma once

#include "engine/core/GEPoint.h"

namespace VRKLibrary {

class TWLCourseEffect;
class VRKBaseObject;

// What the platforms and jellies need of the subsystems above the course:
// the tutorial's tips and the run's two effect managers. Those subsystems
// register an implementation with TWLCourseServices; until then these
// defaults answer: no tip is shown and no effect is made.
class TWLCourseHooks {
public:
    virtual ~TWLCourseHooks() = default;

    // The tutorial's tip of a platform (type 1, the platform's kind) or of an
    // item jelly (type 3, its jelly id); true when a tip is on screen.
    virtual bool showTutorialTip(int type, int id, int flag, VRKBaseObject* object);
    // An effect of the batch-node effect manager, at a position of the run's
    // camera-following layer, for the duration in seconds; null when none is made.
    virtual TWLCourseEffect* addEffect(int type, const engine::GEPoint& position, float duration);
    // An effect of the HUD effect manager at a world position.
    virtual void addHudEffect(int type, const engine::GEPoint& worldPosition, float duration);
};

}  // namespace VRKLibrary
