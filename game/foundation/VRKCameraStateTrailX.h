#pragma once

#include "game/foundation/VRKCameraState.h"

namespace VRKLibrary {

// Follows the target's x at the camera's offset and holds the offset's height.
class VRKCameraStateTrailX : public VRKCameraState {
public:
    static constexpr int kStateId = 0;

    // The shared instance, made before main runs.
    static VRKCameraStateTrailX* sharedInstance();

    void execute(VRKStateMain* owner, float dt) override;

private:
    VRKCameraStateTrailX();
};

}  // namespace VRKLibrary
