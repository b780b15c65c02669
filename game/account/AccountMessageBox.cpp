/*
 * Formats the title, then the message, into a single engine log line.
 */
#include "game/account/AccountMessageBox.h"

#include "engine/platform/GELog.h"

namespace VRKLibrary {

void showMessageBox(const std::string& message, const std::string& title) {
    engine::GELog("message box: %s: %s", title.c_str(), message.c_str());
}

}  // namespace VRKLibrary
