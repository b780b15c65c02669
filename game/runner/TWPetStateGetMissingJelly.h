#pragma once

#include "game/runner/TWPetStateChaseJelly.h"

namespace VRKLibrary {

// The collecting skill: on its way to a jelly the runner missed.
class TWPetStateGetMissingJelly : public TWPetStateChaseJelly {
public:
    static constexpr int kStateId = 3;
    static constexpr int kAnimationCode = 2;

    // The one instance the pet uses.
    static TWPetStateGetMissingJelly* sharedInstance();

private:
    TWPetStateGetMissingJelly();
};

}  // namespace VRKLibrary
