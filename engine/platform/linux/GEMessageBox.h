#pragma once

namespace engine {

// Tells the player something at once and never waits for an answer. Here it
// writes the title and the message to the log; either may be null.
void GEMessageBox(const char* message, const char* title);

}  // namespace engine
