#pragma once

#include <string>

namespace VRKLibrary {

class VRKSocialLoginData;

// What the two editions' data connects ask of the account while they load.
namespace dataconnect {

// The real-money item list's path, as the stuff catalogue knows it (its
// usual path before there is a catalogue).
bool isCashItemListPath(const std::string& path);

// Whether a user of the social manager still holds the login data: the
// manager owns a login data it was given, and may have let it go since.
bool isHeldBySocialManager(const VRKSocialLoginData* loginData);

}  // namespace dataconnect

}  // namespace VRKLibrary
