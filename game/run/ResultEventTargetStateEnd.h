#pragma once

#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// The counters show the final values; the page waits for OK.
class ResultEventTargetStateEnd : public VRKState {
public:
    static constexpr int kStateId = 2;

    static ResultEventTargetStateEnd* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

private:
    ResultEventTargetStateEnd();
};

}  // namespace VRKLibrary
