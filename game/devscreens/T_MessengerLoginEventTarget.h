#pragma once

#include "game/account/VRKMessengerDelegate.h"
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kMessengerLoginTest, a developer screen: one button that logs in to
// the messenger platform; a successful login opens the main screen
// (ScreenId::kMessengerMain). Back goes to the developer screens' list
// (ScreenId::kResourceFork).
class T_MessengerLoginEventTarget : public BlankET, public VRKMessengerDelegate {
public:
    static constexpr char kLayoutFile[] = "messengerLogin.gebi";

    bool blocksInputBelow() override { return false; }
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    void backKeyPressed() override;

    void onLoginResult(int result) override;
    void onLogoutResult(int) override {}
    void onUnregisterResult(int) override {}
    void onUserInfo(const MessengerUser*) override {}
    void onFriends(const MessengerFriendList*, const MessengerFriendList*) override {}
    void onMessageSent(int) override {}

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void actionLogin(engine::GEObject* sender, unsigned int event);
};

}  // namespace VRKLibrary
