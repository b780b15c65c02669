#include "game/foundation/VRKState.h"

namespace VRKLibrary {

VRKState::VRKState(int stateId) : m_nStateId(stateId) {}

VRKState::~VRKState() = default;

void VRKState::onRequested(VRKStateMain*) {}

}  // namespace VRKLibrary
