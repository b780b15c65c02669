/*
 * Default bodies of the state hooks: every one is empty, so a state overrides only the calls it
 * needs.
 */
#include "game/foundation/VRKState.h"

namespace VRKLibrary {

VRKState::VRKState(int stateId) : m_nStateId(stateId) {}

VRKState::~VRKState() = default;

void VRKState::enter(VRKStateMain*) {}

void VRKState::exit(VRKStateMain*) {}

void VRKState::execute(VRKStateMain*, float) {}

void VRKState::onRequested(VRKStateMain*) {}

}  // namespace VRKLibrary
