/*
 * Runs a camera state that on each step puts the camera's x at its offset plus the target's x and
 * its y at the offset's y. The single instance is created during static initialization through the
 * pointer in the unnamed namespace.
 */
#include "game/foundation/VRKCameraStateTrailX.h"

#include "game/foundation/VRKBasePosition.h"
#include "game/foundation/VRKCamera.h"

namespace VRKLibrary {

VRKCameraStateTrailX* VRKCameraStateTrailX::sharedInstance() {
    static VRKCameraStateTrailX instance;
    return &instance;
}

namespace {
[[maybe_unused]] VRKCameraStateTrailX* const s_trailXAtStartUp = VRKCameraStateTrailX::sharedInstance();
}  // namespace

VRKCameraStateTrailX::VRKCameraStateTrailX() : VRKCameraState(kStateId) {}

void VRKCameraStateTrailX::execute(VRKStateMain* owner, float) {
    auto* camera = dynamic_cast<VRKCamera*>(owner);
    if (camera == nullptr) {
        return;
    }
    // With no target, x keeps its last value while y is still reset. For example, offset (-40,
    // 120) and target x 300 give position (260, 120).
    if (camera->target != nullptr) {
        camera->position.x = camera->offset.x + camera->target->point.x;
    }
    camera->position.y = camera->offset.y;
}

}  // namespace VRKLibrary
