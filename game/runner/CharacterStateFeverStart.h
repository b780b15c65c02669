#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The leap into fever: up to at most 210, then down until it settles below 100.
class CharacterStateFeverStart : public VRKState {
public:
    static constexpr int kStateId = 12;

    // The one instance every runner shares.
    static CharacterStateFeverStart* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateFeverStart();
};

}  // namespace VRKLibrary
