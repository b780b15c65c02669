#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// A second jump in the air.
class CharacterStateDoubleJump : public VRKState {
public:
    static constexpr int kStateId = 4;

    // The one instance every runner shares.
    static CharacterStateDoubleJump* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

protected:
    explicit CharacterStateDoubleJump(int stateId = kStateId);
};

}  // namespace VRKLibrary
