#pragma once

#include <string>

#include "game/foundation/ScreenId.h"

// Moments of the game that a headless start's --click, --screenshot-at and
// --until wait for, however long the game takes to come to them: a test never
// guesses in frames how long a start-up, a server's answer or a screen's
// entrance lasts.
namespace gamemoments {

using VRKLibrary::ScreenId;

// The frames a scripted start may run at most: only a start that hangs gets
// there, and fails for the moment it never came to.
constexpr int kHungRun = 3000;
// The frames a screen's entrance (a curtain, a pop, a flip) takes at most.
constexpr int kEntrance = 30;

// The screen on top of those shown, and that many frames more.
inline std::string onTop(int screen, int after = kEntrance) {
    return "top:" + std::to_string(screen) + "+" + std::to_string(after);
}
// The screen among those shown, that many frames more, and again every so many
// frames until the next moment (for a touch the game takes only now and then).
inline std::string shown(int screen, int after = kEntrance, int every = 0) {
    return "shown:" + std::to_string(screen) + "+" + std::to_string(after) +
           (every > 0 ? "/" + std::to_string(every) : "");
}
// The lobby with nothing over it, its entrance done: the end of a start-up.
inline std::string untilLobby() {
    return " --until " + onTop(ScreenId::kLobby);
}
// The HUD's pause (design points from the bottom left), pressed two seconds
// into the run and every few frames after until the script's next moment
// (the pause popup's): the course is drawn at random, and a press while the
// runner crashes or revives is not taken, nor one that closes a tutorial tip.
inline std::string pauseUntilThePopup() {
    return " --click 28,292@" + shown(ScreenId::kRun, 120, 10);
}

}  // namespace gamemoments
