#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The end of fever: the runner sinks off the bottom of the screen, drops in
// again from the top and runs on once it is down.
class CharacterStateFeverEnd : public VRKState {
public:
    static constexpr int kStateId = 16;

    // The one instance every runner shares.
    static CharacterStateFeverEnd* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

    // The runner has dropped in again from the top.
    bool reappeared = false;

private:
    CharacterStateFeverEnd();
};

}  // namespace VRKLibrary
