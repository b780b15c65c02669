#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

class TWLBasePet;

// A state of the pet: on entering it the pet plays the state's animation
// once its current one ends, and then again and again.
class TWPetState : public VRKState {
public:
    void enter(VRKStateMain* owner) override;

    // The pet whose state machine a state is told of; null for any other owner.
    static TWLBasePet* petOf(VRKStateMain* owner);

protected:
    TWPetState(int stateId, int animationCode);

private:
    int m_animationCode;
};

}  // namespace VRKLibrary
