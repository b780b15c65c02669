#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// The transforming skill: on its way to a jelly to change it.
class TWPetStateTransformJelly : public TWPetState {
public:
    static constexpr int kStateId = 4;
    static constexpr int kAnimationCode = 1;

    // The one instance the pet uses.
    static TWPetStateTransformJelly* sharedInstance();

    // Back to following once the target jelly is taken, released or gone.
    void execute(VRKStateMain* owner, float dt) override;
    // The target, if any, is released.
    void exit(VRKStateMain* owner) override;

private:
    TWPetStateTransformJelly();
};

}  // namespace VRKLibrary
