#pragma once

#include <vector>

namespace VRKLibrary {

// What a developer's direct start of a screen shows: the screen, over the
// screen it is drawn over in the game when it draws nothing of its own (the
// run's tutorial overlays, the lobby's migration check, the empty screen),
// bottom first.
std::vector<int> directStartScreens(int screenId);

// Gives a screen started on its own what the start-up would have given it
// before it appears: the data tables, and for the screens that show the
// player's things (the result pages, the lobby and what opens over it) an
// offline test player of the id kDirectStartPlayer, kept on this device only.
void prepareDirectStart(int screenId);

constexpr const char* kDirectStartPlayer = "developer";

// Replaces what is shown by the screen as a direct start shows it (prepared,
// over its screen below), taking the screens over even where a popup had
// locked them: a developer's tour of the screens.
void showDirectStart(int screenId);

}  // namespace VRKLibrary
