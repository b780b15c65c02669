#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The first tally: level bonus, combo, the character's bonuses; 0.5 s later the boosts.
class ResultEventTargetStateStart : public VRKState {
public:
    static constexpr int kStateId = 0;

    static ResultEventTargetStateStart* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

    float timer = 0.0f;

private:
    ResultEventTargetStateStart();
};

}  // namespace VRKLibrary
