/*
 * A default popup with fixed text. The base buildUI runs first, and the title and description are
 * set after it.
 */
#include "game/screens/TWLiOSFacebookSettingDisableNotiPopup.h"

namespace VRKLibrary {

TWLiOSFacebookSettingDisableNotiPopup::TWLiOSFacebookSettingDisableNotiPopup() {
    setTouchEnabled(true);
}

TWLiOSFacebookSettingDisableNotiPopup::~TWLiOSFacebookSettingDisableNotiPopup() = default;

void TWLiOSFacebookSettingDisableNotiPopup::buildUI() {
    TWLDefaultPopupEventTarget::buildUI();
    setTitle(kTitle);
    setDescription(kDescription);
}

}  // namespace VRKLibrary
