#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// A large energy refill; it looks like the shield.
class JellyLargeEnergyObject : public JellyItemObject {
public:
    JellyLargeEnergyObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item01_shield0", 5, 9, true, &TWLGetJellyProtocol::onEnergyJelly, true};
};

}  // namespace VRKLibrary
