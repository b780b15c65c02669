#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Fever flight with a button held: the runner rises, at most to 210.
class CharacterStateFeverJump : public VRKState {
public:
    static constexpr int kStateId = 15;

    // The one instance every runner shares.
    static CharacterStateFeverJump* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateFeverJump();
};

}  // namespace VRKLibrary
