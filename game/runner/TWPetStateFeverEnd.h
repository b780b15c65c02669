#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// The end of fever.
class TWPetStateFeverEnd : public TWPetState {
public:
    static constexpr int kStateId = 11;
    static constexpr int kAnimationCode = 9;

    // The one instance the pet uses.
    static TWPetStateFeverEnd* sharedInstance();

private:
    TWPetStateFeverEnd();
};

}  // namespace VRKLibrary
