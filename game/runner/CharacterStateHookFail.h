#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// A missed hook: falling back to the floor.
class CharacterStateHookFail : public VRKState {
public:
    static constexpr int kStateId = 8;

    // The one instance every runner shares.
    static CharacterStateHookFail* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateHookFail();
};

}  // namespace VRKLibrary
