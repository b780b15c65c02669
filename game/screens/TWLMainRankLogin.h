#pragma once

#include <memory>

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace engine {
class GELabelBMFont;
}
namespace VRKLibrary {

class TWLLoadingDataConnect;
}

class TWLMainRankLoginDelegate;

// The ranking board's inner panel for a player who is not logged in (or
// plays offline): the weekly score, the player's own ranking row and a
// log-in button that runs the start-up login and data flow from the lobby;
// when the notice server requires an update, the update face whose button
// opens the update address instead. Built anew on every entry.
class TWLMainRankLogin : public VRKLibrary::SceneBoundNode<engine::GENode>,
                         public VRKLibrary::TWLLoadingDataConnectDelegate {
public:
    static constexpr const char* kConnectLayout = "c_main_rank_connect.gebi";
    static constexpr const char* kUpdateLayout = "c_main_rank_update.gebi";
    static constexpr int kRankingMode = 1;

    static TWLMainRankLogin* create();
    ~TWLMainRankLogin() override;

    void onEnter() override;
    void onExit() override;
    void onLoadingStep(int code) override;

    void actionLogin(engine::GEObject* sender);
    void actionUpdate(engine::GEObject* sender);

    // Not owned; null at creation.
    void setDelegate(TWLMainRankLoginDelegate* delegate) { m_pDelegate = delegate; }
    VRKLibrary::TWLLoadingDataConnect* getConnect() const { return m_connect.get(); }
    engine::GENode* getLayoutRoot() const { return m_pLayoutRoot; }

    std::unique_ptr<VRKLibrary::TWLLoadingDataConnect> m_connect;
    engine::GELabelBMFont* m_pGELabelScore = nullptr;
    engine::GENode* m_pGuidePrevLoginStat = nullptr;

private:
    VRKLibrary::SceneBindingTable bindings() override;

    TWLMainRankLogin() = default;
    void loadLayout();
    void showTimer();
    void releaseMembers();

    engine::GENode* m_pLayoutRoot = nullptr;
    TWLMainRankLoginDelegate* m_pDelegate = nullptr;
};
