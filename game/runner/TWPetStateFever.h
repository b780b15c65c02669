#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// Fever flight.
class TWPetStateFever : public TWPetState {
public:
    static constexpr int kStateId = 8;
    static constexpr int kAnimationCode = 6;

    // The one instance the pet uses.
    static TWPetStateFever* sharedInstance();

private:
    TWPetStateFever();
};

}  // namespace VRKLibrary
