/*
 * Empty defaults for each listener callback, so subclasses override only what they use; the
 * destructor withdraws the listener from the connector.
 */
#include "game/account/VRKFacebookDelegate.h"

#include "game/account/VRKFacebookConnect.h"

namespace VRKLibrary {

void VRKFacebookDelegate::onSessionStateChanged(int) {}

void VRKFacebookDelegate::onUserDataLoaded() {}

void VRKFacebookDelegate::onGraphRequestLoaded(bool, const std::string&, const std::string&, const std::string&) {}

void VRKFacebookDelegate::onDialogCompleted(bool, const std::map<std::string, std::string>&) {}

void VRKFacebookDelegate::onFriendsLoaded(int) {}

VRKFacebookDelegate::~VRKFacebookDelegate() {
    // Never makes a connector just to forget one listener.
    if (VRKFacebookConnect* connect = VRKFacebookConnect::existingFacebookConnect()) {
        connect->forgetDelegate(this);
    }
}

}  // namespace VRKLibrary
