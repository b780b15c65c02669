#pragma once

#include "game/runner/TWPetState.h"

namespace VRKLibrary {

// A skill that sends the pet to one jelly (to collect it or to change it):
// it ends when the jelly is taken, released or gone.
class TWPetStateChaseJelly : public TWPetState {
public:
    // Back to following once the target jelly is taken, released or gone.
    void execute(VRKStateMain* owner, float dt) override;
    // The target, if any, is released.
    void exit(VRKStateMain* owner) override;

protected:
    TWPetStateChaseJelly(int stateId, int animationCode);
};

}  // namespace VRKLibrary
