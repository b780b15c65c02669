#pragma once

#include <string>

#include "game/account/VRKMessengerDelegate.h"

namespace VRKLibrary {

// The only connection to the messenger platform. No platform SDK exists here:
// every call does nothing, no answer ever comes, and nobody is logged in.

// The application's key with the platform (88 base64 characters, 64 bytes):
// the installation's "messenger_app_key" setting, else our own. Never logged.
std::string messengerApplicationKey();

void messengerInit(const std::string& applicationKey);
void messengerLogin();
void messengerLogout();
void messengerUnregister();
// Answered through VRKMessengerDelegate::onUserInfo.
void messengerRequestUserInfo();
// Answered through VRKMessengerDelegate::onFriends.
void messengerRequestFriends();
// Answered through VRKMessengerDelegate::onMessageSent.
void messengerSendMessage(const std::string& messageId, const MessengerUser& receiver, const std::string& message);
void messengerAddDelegate(VRKMessengerDelegate* delegate);
void messengerRemoveDelegate(VRKMessengerDelegate* delegate);
// False: no platform user can be logged in here.
bool messengerIsLoggedIn();
// Whether a platform answers these calls at all; false here, where none does.
bool messengerIsConnected();

}  // namespace VRKLibrary
