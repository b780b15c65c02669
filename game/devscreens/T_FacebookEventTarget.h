#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the social-network test screen until the real screen is built: an
// empty screen that leaves the screens below it their input.
class T_FacebookEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
