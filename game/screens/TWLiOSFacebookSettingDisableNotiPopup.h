#pragma once

#include "game/screens/TWLDefaultPopupEventTarget.h"

namespace VRKLibrary {

// ScreenId::kSettingDisabledNotice: the one-message popup telling the player
// that the device's settings deny the game access to the social network. The
// login flows push it when the social network's login reports that.
class TWLiOSFacebookSettingDisableNotiPopup : public TWLDefaultPopupEventTarget {
public:
    static constexpr const char* kTitle = "Failed!";
    static constexpr const char* kDescription =
        "The game does not have access to Facebook. \nPlease allow access for your device under Settings/Facebook.";

    // Its own layer takes the touches that reach it, so none falls through.
    TWLiOSFacebookSettingDisableNotiPopup();
    ~TWLiOSFacebookSettingDisableNotiPopup() override;

    // The default popup's content with the fixed title and description; OK
    // closes it as the default popup's does.
    void buildUI() override;
};

}  // namespace VRKLibrary
