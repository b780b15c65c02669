/*
 * Declares the boost state as a single instance with a private constructor; its public fields hold
 * the next slot, the delay between effects and the countdown, and enter resets all three.
 */
#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// One boost's bonus every 0.7 s, then the end.
class ResultEventTargetStateShowBoostEffect : public VRKState {
public:
    static constexpr int kStateId = 1;

    static ResultEventTargetStateShowBoostEffect* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

    int nextSlot = 0;
    float interval = 0.0f;
    float timer = 0.0f;

private:
    ResultEventTargetStateShowBoostEffect();
};

}  // namespace VRKLibrary
