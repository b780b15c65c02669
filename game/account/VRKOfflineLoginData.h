#pragma once

#include "game/account/VRKPlainLoginData.h"

namespace VRKLibrary {

// Offline play against the local fake server; the user name is the device's vendor identifier.
class VRKOfflineLoginData : public VRKPlainLoginData {
public:
    VRKOfflineLoginData() : VRKPlainLoginData(kLoginTypeOffline) {}
};

}  // namespace VRKLibrary
