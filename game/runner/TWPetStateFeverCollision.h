#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// A fever tumble; kept for its id, nothing asks for it.
class TWPetStateFeverCollision : public TWPetState {
public:
    static constexpr int kStateId = 9;
    static constexpr int kAnimationCode = 7;

    // The one instance the pet uses.
    static TWPetStateFeverCollision* sharedInstance();

private:
    TWPetStateFeverCollision();
};

}  // namespace VRKLibrary
