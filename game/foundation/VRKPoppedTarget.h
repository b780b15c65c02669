#pragma once

#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

// The popped screen as the class a screen below expects, for reading its
// answer in onTargetPopped: only when it is the screen of the expected id
// and of that class. Null otherwise, so that another popup leaving (or a
// registry that holds another class under the id) is never read as the
// expected one.
template <typename Target>
Target* poppedTargetAs(VRKEventTarget* popped, int expectedId) {
    if (popped == nullptr || popped->targetId != expectedId) {
        return nullptr;
    }
    return dynamic_cast<Target*>(popped);
}

}  // namespace VRKLibrary
