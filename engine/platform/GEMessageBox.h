#pragma once

#include <string>

namespace engine {

// Tells the player something at once and never waits for an answer. The
// line "message box: <title>: <message>" always goes to the log, where a
// headless run and its tests read it; a presenter, when one is set, shows it
// as well (the game sets an in-game modal in a window). Either text may be null.
void GEMessageBox(const char* message, const char* title);

// Main thread. Null puts the log line back as the only answer.
using GEMessageBoxPresenter = void (*)(const std::string& message, const std::string& title);
void GESetMessageBoxPresenter(GEMessageBoxPresenter presenter);

}  // namespace engine
