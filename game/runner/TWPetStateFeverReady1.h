#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// The fever's leap.
class TWPetStateFeverReady1 : public TWPetState {
public:
    static constexpr int kStateId = 6;
    static constexpr int kAnimationCode = 4;

    // The one instance the pet uses.
    static TWPetStateFeverReady1* sharedInstance();

private:
    TWPetStateFeverReady1();
};

}  // namespace VRKLibrary
