#pragma once

#include "game/account/VRKMessengerDelegate.h"
#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// ScreenId::kMessengerMain, a developer screen: the messenger user's own record
// and the friend list (each friend can be sent a test message), with logout and
// unregister; either done goes back to the login screen
// (ScreenId::kMessengerLoginTest).
class T_MessengerMainEventTarget : public BlankET, public VRKMessengerDelegate {
public:
    static constexpr char kLayoutFile[] = "messengerMain.gebi";

    ~T_MessengerMainEventTarget() override;

    bool blocksInputBelow() override { return false; }
    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    void backKeyPressed() override;

    void onLoginResult(int) override {}
    void onLogoutResult(int result) override;
    void onUnregisterResult(int result) override;
    void onUserInfo(const MessengerUser*) override {}
    void onFriends(const MessengerFriendList*, const MessengerFriendList*) override {}
    void onMessageSent(int) override {}

    // Bound from the scene file while shown; each holds a reference.
    engine::GENode* m_pGuideUserInfo = nullptr;
    engine::GENode* m_pGuideFriendsInfo = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void actionLogout(engine::GEObject* sender, unsigned int event);
    void actionUnregister(engine::GEObject* sender, unsigned int event);
};

}  // namespace VRKLibrary
