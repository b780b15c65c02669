#pragma once

#include <memory>

#include "game/account/VRKSocialLoginDelegate.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

class VRKMessengerLoginData;

// ScreenId::kMessengerLogin, the other edition's first screen: log in through
// the messenger platform, or play as a guest. A done login hands its login data
// to the loading screen (ScreenId::kOtherEditionLoading) and shows it; the
// guest button loads the data
// tables and goes into offline play. With no platform connected the messenger
// button tells the player so, since no login could ever answer.
class MessengerLoginEventTarget : public SceneBoundNode<VRKEventTarget>,
                                  public VRKSocialLoginDelegate {
public:
    static constexpr const char* kLayoutFile = "t_geb_messenger_login.gebi";
    // The message box of the messenger button when no platform is connected.
    static constexpr const char* kNoPlatformTitle = "Messenger";
    static constexpr const char* kNoPlatformMessage =
        "No messenger app is connected on this device. Play as Guest instead.";

    MessengerLoginEventTarget();
    ~MessengerLoginEventTarget() override;

    // The device's own player record first, as this game's own title
    // (ScreenId::kLoading) writes it; then a new login data, and straight to the loading screen
    // when the platform has a user logged in, else the login layout.
    void buildUI() override;
    // The login data hears nothing more; the layout goes.
    void releaseUI() override;

    void onSocialLogin(int result) override;

    // The buttons.
    void actionLoginMessenger(engine::GEObject* sender);
    void actionLoginGuest(engine::GEObject* sender);
    // Hands the login data to the other edition's loading screen and shows it alone.
    void goToLoading();

    bool isLoginInProgress() const { return m_loginInProgress; }
    VRKMessengerLoginData* getLoginData() const { return m_loginData.get(); }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    bool m_loginInProgress = false;
    // Offline play was chosen: a second press must not start it again.
    bool m_guestChosen = false;
    std::unique_ptr<VRKMessengerLoginData> m_loginData;
};

}  // namespace VRKLibrary
