#pragma once

#include "game/account/VRKPlainLoginData.h"

namespace VRKLibrary {

// A guest account on the game server, bound to the device; the user name is the device's vendor identifier.
class VRKGuestLoginData : public VRKPlainLoginData {
public:
    VRKGuestLoginData() : VRKPlainLoginData(kLoginTypeGuest) {}
};

}  // namespace VRKLibrary
