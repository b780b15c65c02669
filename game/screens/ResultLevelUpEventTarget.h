#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the level-up result until the real screen is built: an
// empty screen that leaves the screens below it their input.
class ResultLevelUpEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
