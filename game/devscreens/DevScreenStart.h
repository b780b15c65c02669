#pragma once

#include <vector>

namespace VRKLibrary {

// What a developer's direct start of a screen shows: the screen, over the
// screen it is drawn over in the game when it draws nothing of its own (the
// run's tutorial overlays, the lobby's migration check, the empty screen),
// bottom first.
std::vector<int> directStartScreens(int screenId);

}  // namespace VRKLibrary
