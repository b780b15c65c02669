#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the fork between the start-up and the test screens until the real screen is built: an
// empty screen that leaves the screens below it their input.
class T_ResIntersectionGameEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
