/*
 * Forwards each call to the shared VRKFacebookConnect, turning empty strings into absent optionals
 * on the way. facebookConnectIsAnswerOwedTo asks existingFacebookConnect instead and answers false
 * when it returns null. Removing overlays goes to LocalSocialNetwork rather than the connector. No
 * state is kept between calls.
 */
#include "game/account/FacebookConnectFacade.h"

#include <optional>

#include "game/account/LocalSocialNetwork.h"
#include "game/account/VRKFacebookConnect.h"

namespace VRKLibrary {

namespace {

// Every forwarding function reaches the connector through this single accessor.
VRKFacebookConnect* connect() {
    return VRKFacebookConnect::sharedFacebookConnect();
}

// The platform's strings: an empty text is no string at all.
std::optional<std::string> stringFromStdString(const std::string& text) {
    // For example, "" becomes nullopt, while "POST" passes through unchanged.
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

bool facebookConnectIsSessionOpen() {
    return connect()->isFacebookSessionOpen();
}

bool facebookConnectHasPublishPermission() {
    return connect()->hasPublishPermissons();
}

void facebookConnectLogin() {
    connect()->loginToFacebook();
}

void facebookConnectLogout() {
    connect()->logoutFacebook();
}

std::string facebookConnectAccessToken() {
    return connect()->accessToken();
}

std::string facebookConnectUserId() {
    return connect()->userID();
}

std::string facebookConnectUserName() {
    return connect()->userName();
}

void facebookConnectSetDelegate(VRKFacebookDelegate* delegate) {
    connect()->setDelegate(delegate);
}

void facebookConnectRequestUserData() {
    connect()->requestGetUserData();
}

void facebookConnectRequestMyFriends() {
    connect()->requestForMyFriends();
}

bool facebookConnectRequestAppRequest(const std::string& message, const std::string& title,
                                      const std::vector<std::string>* userIds) {
    // An empty vector is treated like null, so the dialog receives nullptr and no recipients.
    const bool withUsers = userIds != nullptr && !userIds->empty();
    return connect()->requestAppRequestWithMessage(stringFromStdString(message), stringFromStdString(title),
                                                   withUsers ? userIds : nullptr);
}

bool facebookConnectIsAnswerOwedTo(const VRKFacebookDelegate* delegate) {
    // This uses existingFacebookConnect rather than connect(), and a null result answers false.
    const VRKFacebookConnect* existing = VRKFacebookConnect::existingFacebookConnect();
    return existing != nullptr && existing->isAnswerOwedTo(delegate);
}

void facebookConnectRequestGraphApi(const std::string& graphPath, const std::map<std::string, std::string>* params,
                                    const std::string& httpMethod) {
    // An empty path returns before any connector call is made.
    if (graphPath.empty()) {
        return;
    }
    // A null params becomes an empty map, so the connector always receives a map.
    const std::map<std::string, std::string> parameters = params != nullptr ? *params
                                                                            : std::map<std::string, std::string>();
    // An empty method reaches the connector as nullopt, leaving the choice to it.
    connect()->requestGraphAPI(graphPath, parameters, stringFromStdString(httpMethod));
}

void facebookConnectRequestFeedDialog(const std::string& to, const std::string& link, const std::string& picture,
                                      const std::string& name, const std::string& caption,
                                      const std::string& description) {
    // Each empty field becomes nullopt on its own, so any subset of fields can be left out.
    connect()->requestFeedDialogWithTo(stringFromStdString(to), stringFromStdString(link),
                                       stringFromStdString(picture), stringFromStdString(name),
                                       stringFromStdString(caption), stringFromStdString(description));
}

void facebookConnectRemoveOverlayViews() {
    // The window holds the game's view alone: the network shows no views of
    // its own here, so there is nothing to take off but the call is counted.
    LocalSocialNetwork::getInstance()->removeOverlayViews();
}

}  // namespace VRKLibrary
