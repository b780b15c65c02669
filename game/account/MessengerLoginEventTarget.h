#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the messenger login, the other edition's first screen until the real screen is built: an
// empty screen that leaves the screens below it their input.
class MessengerLoginEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
};

}  // namespace VRKLibrary
