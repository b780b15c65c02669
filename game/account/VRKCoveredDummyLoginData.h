#pragma once

#include "game/account/VRKDummyLoginData.h"

namespace VRKLibrary {

// A covered dummy friend: a dummy friend of its own login type.
class VRKCoveredDummyLoginData : public VRKDummyLoginData {
public:
    VRKCoveredDummyLoginData() : VRKDummyLoginData(kLoginTypeCoveredDummy) {}
};

}  // namespace VRKLibrary
