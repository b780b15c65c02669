#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Running on the floor; the boost shows its own run.
class CharacterStateRun : public VRKState {
public:
    static constexpr int kStateId = 1;

    // The one instance every runner shares.
    static CharacterStateRun* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateRun();
};

}  // namespace VRKLibrary
