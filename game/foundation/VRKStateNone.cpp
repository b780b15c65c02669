#include "game/foundation/VRKStateNone.h"

namespace VRKLibrary {

VRKStateNone* VRKStateNone::sharedInstance() {
    // Made on first use as well, so machines built by other static objects find it ready.
    static VRKStateNone instance;
    return &instance;
}

namespace {
// Built before main, as the states of the game are.
[[maybe_unused]] VRKStateNone* const s_stateNoneAtStartUp = VRKStateNone::sharedInstance();
}  // namespace

VRKStateNone::VRKStateNone() : VRKState(kStateId) {}

void VRKStateNone::enter(VRKStateMain*) {}

void VRKStateNone::exit(VRKStateMain*) {}

void VRKStateNone::execute(VRKStateMain*, float) {}

}  // namespace VRKLibrary
