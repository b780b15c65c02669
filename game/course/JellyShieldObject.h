#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// The shield item: one crash is absorbed.
class JellyShieldObject : public JellyItemObject {
public:
    JellyShieldObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item01_shield0", 7, 9, true, &TWLGetJellyProtocol::onShieldJelly, true};
};

}  // namespace VRKLibrary
