#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the medal result until the real screen is built: an
// empty screen that leaves the screens below it their input.
class ResultMedalEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
