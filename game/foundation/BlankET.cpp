/*
 * Gives each overridable hook an empty body. A screen runs at a 1/60 s step with touch on from the
 * constructor, and releaseUI only calls releaseMembers.
 */
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

BlankET::BlankET() : SceneBoundNode(kUpdateInterval) {
    setTouchEnabled(true);
    initMembers();
}

BlankET::~BlankET() = default;

void BlankET::initMembers() {}

void BlankET::releaseMembers() {}

void BlankET::loadLayout() {}

SceneBindingTable BlankET::bindings() {
    return SceneBindingTable(this);
}

void BlankET::buildUI() {}

void BlankET::releaseUI() {
    releaseMembers();
}

}  // namespace VRKLibrary
