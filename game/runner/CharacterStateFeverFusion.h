#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The runner and the pet fuse while the fever trail starts.
class CharacterStateFeverFusion : public VRKState {
public:
    static constexpr int kStateId = 13;

    // The one instance every runner shares.
    static CharacterStateFeverFusion* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateFeverFusion();
};

}  // namespace VRKLibrary
