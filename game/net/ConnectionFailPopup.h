#pragma once

namespace VRKLibrary {

// Shows the connection-fail popup (ScreenId::kConnectionFail) over the display,
// unless the screen manager is locked: the popup locks it itself, so a second
// failure never stacks it twice.
void showConnectionFailPopup();

}  // namespace VRKLibrary
