#pragma once

#include <string>

namespace VRKLibrary {

// A message the player reads at once, with no answer awaited. There is no
// system message box here: it goes to the log as "message box: <title>:
// <message>".
void showMessageBox(const std::string& message, const std::string& title);

}  // namespace VRKLibrary
