#pragma once

#include <string>

namespace VRKLibrary {

// Each asks the installed platform anew; without one, texts are empty and
// numbers 0 (scale 1).

// The per-vendor identifier when the platform offers one, else the
// identifier component's device identifier.
std::string getVendorId();
// getVendorId from system version 7.0 on, the identifier component's device identifier before.
std::string getDeviceId();
// Model, system name and system version joined by '-'.
std::string getDeviceDescription();
std::string getCountryCode();
// The first preferred language.
std::string getPreferredLanguage();
std::string getPlatformString();
// The main screen's bounds in points, truncated; 0 without a main screen.
int getScreenWidth();
int getScreenHeight();
float getScreenScale();
// Multi-touch of the game's view; the run turns it on so jump and slide can be held together.
void setMultipleTouchEnabled(bool on);

}  // namespace VRKLibrary
