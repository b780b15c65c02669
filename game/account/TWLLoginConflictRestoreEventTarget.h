#pragma once

#include "game/account/TWLLoginConflictLoadEventTarget.h"

namespace VRKLibrary {

// Stands in for the login-conflict restore popup until the real screen is built: an
// empty screen that blocks the input of the screens below it, as a popup does.
class TWLLoginConflictRestoreEventTarget : public TWLLoginConflictLoadEventTarget {};

}  // namespace VRKLibrary
