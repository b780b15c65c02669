#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// A rise in fever flight.
class TWPetStateFeverTouchUp : public TWPetState {
public:
    static constexpr int kStateId = 10;
    static constexpr int kAnimationCode = 8;

    // The one instance the pet uses.
    static TWPetStateFeverTouchUp* sharedInstance();

private:
    TWPetStateFeverTouchUp();
};

}  // namespace VRKLibrary
