/*
 * Provides the single shared plain camera state, whose enter, exit and execute do nothing.
 */
#include "game/foundation/VRKCameraState.h"

namespace VRKLibrary {

VRKCameraState* VRKCameraState::sharedInstance() {
    static VRKCameraState instance(kStateId);
    return &instance;
}

namespace {
// This namespace-scope initialiser calls sharedInstance during static initialisation, so the state
// already exists when game code first asks for it.
[[maybe_unused]] VRKCameraState* const s_cameraStateAtStartUp = VRKCameraState::sharedInstance();
}  // namespace

VRKCameraState::VRKCameraState(int stateId) : VRKState(stateId), m_point(0.0f, 0.0f) {}

void VRKCameraState::enter(VRKStateMain*) {}

void VRKCameraState::exit(VRKStateMain*) {}

void VRKCameraState::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
