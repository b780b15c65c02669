#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the tutorial tip overlay until the real screen is built: an
// empty screen that leaves the screens below it their input.
class TutorialEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
