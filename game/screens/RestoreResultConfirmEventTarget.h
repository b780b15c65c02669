#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the restore-result confirmation until the real screen is built: an
// empty screen that blocks the input of the screens below it, as a popup does.
class RestoreResultConfirmEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return true; }
};

}  // namespace VRKLibrary
