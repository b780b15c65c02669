#pragma once

#include <string>

namespace engine {
class VRKSimpleWebViewDelegate;
}

// The game code's door to the web-view popup and to the system's browser.
// Main thread only.

// Opens the popup over the running scene; the delegate (may be null) hears
// when it is closed.
void openSimpleWebView(std::string url, engine::VRKSimpleWebViewDelegate* delegate);
// Hands an http or https URL to the system to open; the game keeps running.
// Anything else is refused with a logged error.
void openUrlInBrowser(std::string url);
