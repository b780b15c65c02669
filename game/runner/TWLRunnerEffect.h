#pragma once

#include "engine/core/GEPoint.h"

namespace engine {
class GENode;
}

namespace VRKLibrary {

class VRKBaseObject;

// An effect of the run's effect managers as the runner holds it: the shield
// break follows the runner until it ends. When an effect that follows an
// object goes away, it tells that object (onObjectRemoved with
// getEffectObject), so the object can forget it.
class TWLRunnerEffect {
public:
    virtual ~TWLRunnerEffect() = default;

    // The effect as an object, as it reports itself when it goes.
    virtual VRKBaseObject* getEffectObject() = 0;
    // The picture; its scale may be changed.
    virtual engine::GENode* getEffectNode() = 0;
    // From now on the effect keeps to the object's position plus the offset;
    // null lets go of the object (the effect no longer moves nor reports to it).
    virtual void setFollowedObject(VRKBaseObject* object, const engine::GEPoint& offset) = 0;
    virtual VRKBaseObject* getFollowedObject() = 0;
    // Moves to the followed position now.
    virtual void followTarget(float dt) = 0;
    // Ends the effect; with notify its own ending runs.
    virtual void setFinished(bool finished, bool notify) = 0;
};

}  // namespace VRKLibrary
