#pragma once

#include "game/account/VRKPlainLoginData.h"

namespace VRKLibrary {

// A dummy friend: a made-up player the server supplies.
class VRKDummyLoginData : public VRKPlainLoginData {
public:
    VRKDummyLoginData() : VRKPlainLoginData(kLoginTypeDummy) {}

protected:
    explicit VRKDummyLoginData(int loginType) : VRKPlainLoginData(loginType) {}
};

}  // namespace VRKLibrary
