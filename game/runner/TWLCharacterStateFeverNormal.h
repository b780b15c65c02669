#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Fever flight without a button held: the runner sinks.
class TWLCharacterStateFeverNormal : public VRKState {
public:
    static constexpr int kStateId = 14;

    // The one instance every runner shares.
    static TWLCharacterStateFeverNormal* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    TWLCharacterStateFeverNormal();
};

}  // namespace VRKLibrary
