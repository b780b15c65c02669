#pragma once

#include "game/account/VRKSocialLoginDataContainer.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The friends who may be invited: one social-network login data per friend
// who does not play yet and owns an iPhone, with only the friend's id set.
// Refilled by every answer to the friends' devices query.
class TWLiOSNonPlayerFBLoginDataContainer : public VRKSocialLoginDataContainer,
                                            public VRKSingleton<TWLiOSNonPlayerFBLoginDataContainer> {
public:
    ~TWLiOSNonPlayerFBLoginDataContainer() override { clear(); }

private:
    friend class VRKSingleton<TWLiOSNonPlayerFBLoginDataContainer>;
    TWLiOSNonPlayerFBLoginDataContainer() = default;
};

}  // namespace VRKLibrary
