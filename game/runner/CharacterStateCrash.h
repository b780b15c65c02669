#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Down after a hit: no forward motion; the run decides what follows.
class CharacterStateCrash : public VRKState {
public:
    static constexpr int kStateId = 10;

    // The one instance every runner shares.
    static CharacterStateCrash* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;
    // Waiting changes asked before the crash are forgotten.
    void onRequested(VRKStateMain* owner) override;

private:
    CharacterStateCrash();
};

}  // namespace VRKLibrary
