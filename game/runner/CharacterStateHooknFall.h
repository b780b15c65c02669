#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Letting go of the hook and falling back to the floor.
class CharacterStateHooknFall : public VRKState {
public:
    static constexpr int kStateId = 8;

    // The one instance every runner shares.
    static CharacterStateHooknFall* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateHooknFall();
};

}  // namespace VRKLibrary
