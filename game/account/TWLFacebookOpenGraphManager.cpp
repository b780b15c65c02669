/*
 * Posts a run's score to the player's score entry on the social network, through a graph request,
 * only when the publish permission is held.
 */
#include "game/account/TWLFacebookOpenGraphManager.h"

#include <map>

#include "game/account/FacebookConnectFacade.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

void TWLFacebookOpenGraphManager::postScore(int score) {
    // Without the permission nothing is sent and the delegate is left as it was.
    if (!facebookConnectHasPublishPermission()) {
        return;
    }
    const std::map<std::string, std::string> params{{"score", intToString(score)}};
    // This object becomes the delegate before the request, so it receives the answer; that answer
    // is ignored.
    facebookConnectSetDelegate(this);
    facebookConnectRequestGraphApi("/" + facebookConnectUserId() + "/scores", &params, "POST");
}

void TWLFacebookOpenGraphManager::onGraphRequestLoaded(bool, const std::string&, const std::string&,
                                                       const std::string&) {}

}  // namespace VRKLibrary
