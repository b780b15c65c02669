#include "game/foundation/BlankET.h"

namespace VRKLibrary {

BlankET::BlankET() : VRKEventTarget(kUpdateInterval) {
    setTouchEnabled(true);
    initMembers();
}

BlankET::~BlankET() = default;

void BlankET::initMembers() {}

void BlankET::releaseMembers() {}

void BlankET::loadLayout() {}

bool BlankET::assignMemberVariable(engine::GEObject*, engine::GEString*, engine::GENode*) {
    return false;
}

engine::SEL_MenuHandler BlankET::resolveMenuItemSelector(engine::GEObject*, engine::GEString*) {
    return nullptr;
}

engine::extension::SEL_ControlHandler BlankET::resolveControlSelector(engine::GEObject*, engine::GEString*) {
    return nullptr;
}

void BlankET::buildUI() {}

void BlankET::releaseUI() {
    releaseMembers();
}

}  // namespace VRKLibrary
