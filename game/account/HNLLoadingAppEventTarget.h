#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the other edition's loading screen until the real screen is built: an
// empty screen that leaves the screens below it their input.
class HNLLoadingAppEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
