#pragma once

#include <memory>

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/net/VRKNetworkReachabilityDelegate.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace engine {
class GELabelBMFont;
class GESprite;
class VRKMenuitemImage;
}  // namespace engine
namespace VRKLibrary {

class TWLLoadingDataConnect;
}

// The lobby's panel for offline play ("c_main_rank_offline.gebi"): the
// player's score, the network state, a settings button and a log-in button
// that runs the start-up login and data flow from the lobby.
class TWLMainOfflineModeNode : public VRKLibrary::SceneBoundNode<engine::GENode>,
                               public VRKLibrary::TWLLoadingDataConnectDelegate,
                               public engine::VRKNetworkReachabilityDelegate {
public:
    static constexpr const char* kLayoutFile = "c_main_rank_offline.gebi";
    static constexpr int kRankingMode = 1;
    static constexpr int kSettingsMode = 5;
    static constexpr float kTimerLift = 20.0f;

    // Its layout loaded and its network state requested.
    static TWLMainOfflineModeNode* create();
    // Stops the reachability watch, so that no answer reaches a destroyed panel.
    ~TWLMainOfflineModeNode() override;

    void onLoadingStep(int code) override;
    void onReachabilityChanged(bool reachable) override;

    void actionLogin(engine::GEObject* sender);
    void actionSetting(engine::GEObject* sender);
    void actionRefreshNetwork(engine::GEObject* sender);

    VRKLibrary::TWLLoadingDataConnect* getConnect() const { return m_connect.get(); }

    engine::GELabelBMFont* m_pLabelScore = nullptr;
    std::unique_ptr<VRKLibrary::TWLLoadingDataConnect> m_connect;
    engine::VRKMenuitemImage* m_pMenuitemLogin = nullptr;
    engine::GESprite* m_pSpriteNetworkOn = nullptr;
    engine::GESprite* m_pSpriteNetworkOff = nullptr;
    engine::GESprite* m_pSpriteNetworkIng = nullptr;

private:
    VRKLibrary::SceneBindingTable bindings() override;

    TWLMainOfflineModeNode() = default;
    void loadLayout();
    void initNetworkState();
    void showTimer();

    bool m_watchingReachability = false;
};
