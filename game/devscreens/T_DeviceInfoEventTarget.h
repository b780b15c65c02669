#pragma once

#include <string>
#include <vector>

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kDeviceInfo: what the game knows of the device, one line each, and
// one lookup in the localized text table. No buttons and no way back of its
// own.
class T_DeviceInfoEventTarget : public BlankET {
public:
    static constexpr const char* kFontName = "Helvetica";
    static constexpr float kFontSize = 15;
    // The lookup drops the line break and the blanks of this key.
    static constexpr const char* kLocalizedKey = "label_0\n   \n";

    void buildUI() override;
    void releaseUI() override;

    // The texts of the lines, from the top of the list (y 20) down.
    static std::vector<std::string> infoLines();
};

}  // namespace VRKLibrary
