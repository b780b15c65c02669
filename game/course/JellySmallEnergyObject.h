#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// A small energy refill; it looks like the shield.
class JellySmallEnergyObject : public JellyItemObject {
public:
    JellySmallEnergyObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item01_shield0", 5, 9, true, &TWLGetJellyProtocol::onEnergyJelly, true};
};

}  // namespace VRKLibrary
