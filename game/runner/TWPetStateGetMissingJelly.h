#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// The collecting skill: on its way to a jelly the runner missed.
class TWPetStateGetMissingJelly : public TWPetState {
public:
    static constexpr int kStateId = 3;
    static constexpr int kAnimationCode = 2;

    // The one instance the pet uses.
    static TWPetStateGetMissingJelly* sharedInstance();

    // Back to following once the target jelly is taken, released or gone.
    void execute(VRKStateMain* owner, float dt) override;
    // The target, if any, is released.
    void exit(VRKStateMain* owner) override;

private:
    TWPetStateGetMissingJelly();
};

}  // namespace VRKLibrary
