#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// The fever's fusion with the runner.
class TWPetStateFeverReady2 : public TWPetState {
public:
    static constexpr int kStateId = 7;
    static constexpr int kAnimationCode = 5;

    // The one instance the pet uses.
    static TWPetStateFeverReady2* sharedInstance();

private:
    TWPetStateFeverReady2();
};

}  // namespace VRKLibrary
