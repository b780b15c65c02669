#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the account notice popup until the real screen is built: an
// empty screen that blocks the input of the screens below it, as a popup does.
class TWLiOS7AccountNoticePopupEventTarget : public BlankET {
public:
    bool blocksInputBelow() override { return true; }
};

}  // namespace VRKLibrary
