#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the loading overlay before a run until the real screen is built: an
// empty screen that leaves the screens below it their input.
class MainGameLoadingEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
