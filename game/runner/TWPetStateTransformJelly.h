#pragma once

#include "game/runner/TWPetStateChaseJelly.h"

namespace VRKLibrary {

// The transforming skill: on its way to a jelly to change it.
class TWPetStateTransformJelly : public TWPetStateChaseJelly {
public:
    static constexpr int kStateId = 4;
    static constexpr int kAnimationCode = 1;

    // The one instance the pet uses.
    static TWPetStateTransformJelly* sharedInstance();

private:
    TWPetStateTransformJelly();
};

}  // namespace VRKLibrary
