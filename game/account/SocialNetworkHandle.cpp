/*
 * Both calls pass this handle's access token to the LocalSocialNetwork singleton, which produces
 * the answer. The app id, expiration date and frictionless flag are kept but not passed along, so
 * after a logout only the revoked token decides the outcome.
 */
#include "game/account/SocialNetworkHandle.h"

#include "game/account/LocalSocialNetwork.h"

namespace VRKLibrary {

void SocialNetworkHandle::requestWithGraphPath(const std::string& graphPath,
                                               const std::map<std::string, std::string>& params,
                                               const std::string& httpMethod, GraphCompletion completion) {
    LocalSocialNetwork::getInstance()->graphRequest(m_accessToken, graphPath, params, httpMethod,
                                                   std::move(completion));
}

void SocialNetworkHandle::dialog(const std::string& name, const Parameters& params, DialogCompletion completion) {
    LocalSocialNetwork::getInstance()->openDialog(m_accessToken, name, params, std::move(completion));
}

}  // namespace VRKLibrary
