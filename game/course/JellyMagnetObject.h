/*
 * Declares the magnet item jelly; its constant row hands the base item class its text key, numbers
 * and the magnet handler of TWLGetJellyProtocol.
 */
#pragma once

#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

// The magnet item.
class JellyMagnetObject : public JellyItemObject {
public:
    JellyMagnetObject() : JellyItemObject(kRow) {}

private:
    static constexpr Row kRow = {"item05_magnet0", 5, 13, true, &TWLGetJellyProtocol::onMagnetJelly, false};
};

}  // namespace VRKLibrary
