#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The empty state, id -1: every state machine starts in it and every screen
// returns to it when it leaves the scene.
class VRKStateNone : public VRKState {
public:
    static constexpr int kStateId = -1;

    // The one instance, made before main runs.
    static VRKStateNone* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    VRKStateNone();
};

}  // namespace VRKLibrary
