#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// A wink; kept for its id, nothing asks for it.
class TWPetStateMiddleAction : public TWPetState {
public:
    static constexpr int kStateId = 5;
    static constexpr int kAnimationCode = 3;

    // The one instance the pet uses.
    static TWPetStateMiddleAction* sharedInstance();

private:
    TWPetStateMiddleAction();
};

}  // namespace VRKLibrary
