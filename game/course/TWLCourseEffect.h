#pragma once

namespace VRKLibrary {

class VRKBaseObject;

// An effect of the run's effect managers as the jellies use it. When an
// effect that follows an object goes away, its manager tells that object
// (onObjectRemoved with the effect's object), so the object can forget it.
class TWLCourseEffect {
public:
    // Effect types the jellies ask for.
    static constexpr int kCoinTransformBurst = 19;
    static constexpr int kBearBeanLight = 20;
    static constexpr int kShieldIcon = 24;

    virtual ~TWLCourseEffect() = default;

    virtual int getEffectType() = 0;
    // The effect as an object, as its manager reports it when it goes.
    virtual VRKBaseObject* getEffectObject() = 0;
    // From now on the effect keeps to the object's position; null stops that.
    virtual void setFollowedObject(VRKBaseObject* object) = 0;
    virtual VRKBaseObject* getFollowedObject() = 0;
    // Moves to the followed object's position now.
    virtual void followTarget() = 0;
};

}  // namespace VRKLibrary
