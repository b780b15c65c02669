#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Riding the rail's hook, faster and rising to the rail's height.
class CharacterStateHookRun : public VRKState {
public:
    static constexpr int kStateId = 7;

    // The one instance every runner shares.
    static CharacterStateHookRun* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateHookRun();
};

}  // namespace VRKLibrary
