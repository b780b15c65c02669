/*
 * Every messenger call here returns at once without any effect, and both status queries answer
 * false. Only messengerApplicationKey reads anything, and it reads from the game settings.
 */
#include "game/account/MessengerPlatform.h"

#include "game/foundation/GameSettings.h"

namespace VRKLibrary {

namespace {

constexpr char kDefaultApplicationKey[] =
    "UnVubmVyIG1lc3NlbmdlciBrZXkgb2YgdGhpcyBpbnN0YWxsOyByZXBsYWNlZCBieSBhIHNldHRpbmcgMDAwMQ==";

}  // namespace

std::string messengerApplicationKey() {
    // The installation's setting is asked for under kMessengerAppKeyName, with the built-in key
    // handed over as the fallback.
    return GameSettings::getInstance()->value(GameSettings::kMessengerAppKeyName, kDefaultApplicationKey);
}

// The key argument is ignored, and no delegate is ever kept, so no answer callback can fire.
void messengerInit(const std::string&) {}

void messengerLogin() {}

void messengerLogout() {}

void messengerUnregister() {}

void messengerRequestUserInfo() {}

void messengerRequestFriends() {}

void messengerSendMessage(const std::string&, const MessengerUser&, const std::string&) {}

void messengerAddDelegate(VRKMessengerDelegate*) {}

void messengerRemoveDelegate(VRKMessengerDelegate*) {}

bool messengerIsLoggedIn() {
    return false;
}

bool messengerIsConnected() {
    return false;
}

}  // namespace VRKLibrary
