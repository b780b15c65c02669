#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// A tumble in fever: no button counts until it is over.
class CharacterStateFeverCrash : public VRKState {
public:
    static constexpr int kStateId = 17;

    // The one instance every runner shares.
    static CharacterStateFeverCrash* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateFeverCrash();
};

}  // namespace VRKLibrary
