#pragma once

#include <memory>

#include "game/foundation/PopupScreen.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace VRKLibrary {

class TWLLoadingDataConnect;

// ScreenId::kOfflinePlayConfirm: the lobby asks a player who plays offline
// whether to log in for something that needs the server. Login runs the login
// and loading flow behind the network-wait overlay (once per showing) and
// closes the popup when the flow ends; Close and No Thanks just close it.
class OfflinePlayConfirmEventTarget : public PopupScreen, public TWLLoadingDataConnectDelegate {
public:
    static constexpr char kLayoutFile[] = "c_popup_offline_mode_confirm.gebi";
    static constexpr unsigned char kDimOpacity = 127;
    // The answers read after the popup closed.
    static constexpr int kResultNone = 0;
    static constexpr int kResultLoggedIn = 1;
    static constexpr int kResultDeclined = 2;

    OfflinePlayConfirmEventTarget();
    ~OfflinePlayConfirmEventTarget() override;

    void buildUI() override;
    // Lets the content, the background node and the flow go.
    void releaseUI() override;
    void loadLayout() override;

    // The flow's report: 4 brings the server-state notice up over the popup,
    // 5 closes it logged in, 6 closes it as it was; others change nothing.
    void onLoadingStep(int number) override;

    int getResult() const { return m_result; }
    bool isLoginStarted() const { return m_loginStarted; }
    TWLLoadingDataConnect* getLoadingConnect() const { return m_loadingConnect.get(); }

    // Not held: the content layer owns it.
    engine::GENode* root = nullptr;
    // Bound from the scene file while shown; holds a reference.
    engine::GENode* m_pBGNode = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void close();
    // The end of the closing shrink: the overlay and the popup leave.
    void onClosed();
    // This popup's wait is over: the overlay goes unless another wait holds it.
    void releaseNetworkWait();

    void actionClose(engine::GEObject* sender);
    void actionNoThanksButtonClick(engine::GEObject* sender);
    void actionLogin(engine::GEObject* sender);

    int m_result = kResultNone;
    std::unique_ptr<TWLLoadingDataConnect> m_loadingConnect;
    bool m_loginStarted = false;
};

}  // namespace VRKLibrary
