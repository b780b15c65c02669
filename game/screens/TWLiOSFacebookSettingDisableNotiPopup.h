#pragma once

#include "game/screens/TWLDefaultPopupEventTarget.h"

namespace VRKLibrary {

// Stands in for the notice that the system settings turned the social network
// off until the real screen is built: an empty screen that blocks the input of
// the screens below it, as a popup does.
class TWLiOSFacebookSettingDisableNotiPopup : public TWLDefaultPopupEventTarget {};

}  // namespace VRKLibrary
