#pragma once

#include "game/account/VRKPlainLoginData.h"

namespace VRKLibrary {

// A developer's test login with a typed user name; the user's record is made on the device.
class VRKOfflineTestLoginData : public VRKPlainLoginData {
public:
    VRKOfflineTestLoginData() : VRKPlainLoginData(kLoginTypeOfflineTest) {}
};

}  // namespace VRKLibrary
