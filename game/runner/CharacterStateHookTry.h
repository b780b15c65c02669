#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// A leap for the rail's hook; it fails once the runner falls low.
class CharacterStateHookTry : public VRKState {
public:
    static constexpr int kStateId = 6;

    // The one instance every runner shares.
    static CharacterStateHookTry* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateHookTry();
};

}  // namespace VRKLibrary
