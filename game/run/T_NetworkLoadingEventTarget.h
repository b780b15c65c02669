#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the network-wait overlay until the real screen is built: an
// empty screen that blocks the input of the screens below it, as a popup does.
class T_NetworkLoadingEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return true; }
};

}  // namespace VRKLibrary
