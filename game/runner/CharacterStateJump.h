#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// A plain jump from the floor.
class CharacterStateJump : public VRKState {
public:
    static constexpr int kStateId = 2;

    // The one instance every runner shares.
    static CharacterStateJump* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateJump();
};

}  // namespace VRKLibrary
