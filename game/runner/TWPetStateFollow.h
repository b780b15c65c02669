#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// Following the runner; the only state from which a skill may start.
class TWPetStateFollow : public TWPetState {
public:
    static constexpr int kStateId = 1;
    static constexpr int kAnimationCode = 0;

    // The one instance the pet uses.
    static TWPetStateFollow* sharedInstance();

private:
    TWPetStateFollow();
};

}  // namespace VRKLibrary
