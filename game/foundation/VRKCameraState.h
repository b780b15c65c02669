#pragma once

#include "engine/core/GEPoint.h"
#include "game/foundation/VRKState.h"

namespace VRKLibrary {

// A state of a camera. The plain state (id -1) leaves the camera where it is.
class VRKCameraState : public VRKState {
public:
    static constexpr int kStateId = -1;

    // The shared plain camera state, made before main runs.
    static VRKCameraState* sharedInstance();

    void enter(VRKStateMain* owner) override;
    void exit(VRKStateMain* owner) override;
    void execute(VRKStateMain* owner, float dt) override;

protected:
    explicit VRKCameraState(int stateId);

private:
    // Kept for camera states that steer towards a point; none does yet.
    engine::GEPoint m_point;
};

}  // namespace VRKLibrary
