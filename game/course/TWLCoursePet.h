#pragma once

namespace VRKLibrary {

class TWLGetJellyProtocol;
class TWLJellyObject;
class VRKCollisionObject;

// The pet as the jelly manager reads it: where it is, whether its magnet is
// on, and the jelly it flies to. The pet implements it.
class TWLCoursePet {
public:
    virtual ~TWLCoursePet() = default;

    // The pet's object. Its onObjectRemoved is told of a jelly it may target
    // before that jelly is deleted.
    virtual VRKCollisionObject* getPetObject() = 0;
    virtual TWLGetJellyProtocol* getJellyCollector() = 0;
    // The magnet item's buff: the pet shows its aura and pulls jellies.
    virtual bool isMagnetAura() = 0;
    // The same buff: the pet collects the jellies it touches.
    virtual bool isMagnetMode() = 0;
    // Takes the jelly as its target and flies to it.
    virtual void resetMovement(TWLJellyObject* jelly) = 0;
};

}  // namespace VRKLibrary
