#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the start-up loading screen until the real screen is built: it
// readies the sound table, as the start-up loading does (which reads the
// player's settings, or writes them on the first start), gives the device's
// offline record its first values on the first start, starts the dummy
// friends' counter anew, and shows nothing. It leaves the screens below it
// their input.
class LoadingAppEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return false; }
    void buildUI() override;
};

}  // namespace VRKLibrary
