#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// The magnet's aura is up and the pet waits ahead of the runner.
class TWPetStateMagnetic : public TWPetState {
public:
    static constexpr int kStateId = 2;
    static constexpr int kAnimationCode = 2;

    // The one instance the pet uses.
    static TWPetStateMagnetic* sharedInstance();

private:
    TWPetStateMagnetic();
};

}  // namespace VRKLibrary
