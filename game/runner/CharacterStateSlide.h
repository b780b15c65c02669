#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// Sliding under what hangs low, with the lower collision box.
class CharacterStateSlide : public VRKState {
public:
    static constexpr int kStateId = 3;

    // The one instance every runner shares.
    static CharacterStateSlide* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    CharacterStateSlide();
};

}  // namespace VRKLibrary
