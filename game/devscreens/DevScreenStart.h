#pragma once

#include <vector>

namespace VRKLibrary {

// What a developer's direct start of a screen shows: the screen, over the
// screens it is drawn over in the game when it leaves them in view (the HUD
// over the run; the pause popup, the quit question, the debug HUD, the
// network wait and the tip overlay with its touch screen over the run and
// its HUD; the life-use animation and the migration check over the lobby;
// the empty screen over the developer title), bottom first.
std::vector<int> directStartScreens(int screenId);

// Gives a screen started on its own what the start-up, or the screen that
// opens it in the game, would have given it before it appears, so that it
// draws its own page: the offline server when no game server is set; the data
// tables, an offline test player of the id kDirectStartPlayer (kept on this
// device only) and the shop's catalogues where the screen shows them; and
// sample contents (a passed friend, an unlocked item, a purchase, a notice, a
// draw's result, a tip) where its caller hands it some.
void prepareDirectStart(int screenId);

constexpr const char* kDirectStartPlayer = "developer";

// Replaces what is shown by the screen as a direct start shows it (prepared,
// over its screen below), taking the screens over even where a popup had
// locked them: a developer's tour of the screens.
void showDirectStart(int screenId);

}  // namespace VRKLibrary
