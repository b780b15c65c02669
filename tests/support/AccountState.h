#pragma once

#include "game/account/LocalSocialNetwork.h"
#include "game/account/SocialNetworkSession.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLFacebookOpenGraphManager.h"
#include "game/account/TWLFacebookShareManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookConnect.h"
#include "tests/support/GameState.h"

namespace testsupport {

// The connector, the local social network and the active session go, as at
// the end of the process; what is stored stays for the next start.
inline void forgetSocialNetwork() {
    VRKLibrary::VRKFacebookConnect::purgeSharedManager();
    VRKLibrary::LocalSocialNetwork::purgeInstance();
    VRKLibrary::SocialNetworkSession::setActiveSession(nullptr);
}

// The player's account as a new process finds it: the app requests, the
// posts, the social manager with its users and the dummy friends, then the
// social network.
inline void forgetAccount() {
    forgetSingletons<VRKLibrary::TWLFacebookAppRequestManager, VRKLibrary::TWLFacebookShareManager,
                     VRKLibrary::TWLFacebookOpenGraphManager, VRKLibrary::TWLSocialManager,
                     VRKLibrary::TWLDummyFriendsManager>();
    forgetSocialNetwork();
}

}  // namespace testsupport
