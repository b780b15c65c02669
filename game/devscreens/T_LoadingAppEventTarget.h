#pragma once

#include "engine/core/GEObject.h"
#include "engine/extensions/GEControl.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine::extension {
class GEControlButton;
}  // namespace engine::extension

namespace VRKLibrary {

// ScreenId::kTestLoading: the test start-up. Its first fixed step loads every
// data table (each once per process, with no server), then online play opens
// the test lobby and offline play the test login.
class T_LoadingAppEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr const char* kLayoutFile = "t_geb_loading_app_ui.gebi";
    static constexpr const char* kLoadingText = "Now Loading...";
    static constexpr const char* kDoneText = "Loading Done";
    static constexpr int kTestPlayMode = 999;

    T_LoadingAppEventTarget();
    // Lets the bound nodes go.
    ~T_LoadingAppEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void onFixedUpdate(float dt) override;

    void actionOnlinePlayButtonClick(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void actionOfflinePlayButtonClick(engine::GEObject* sender, engine::extension::GEControlEvent event);
    void onLoadingDone();

    bool isLoadingDone() const { return m_loadingDone; }
    engine::GENode* m_pGELabelLoadingString = nullptr;
    engine::extension::GEControlButton* m_pGEControlOnlinePlayButton = nullptr;
    engine::extension::GEControlButton* m_pGEControlOfflinePlaynButton = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void setButtonsEnabled(bool enabled);
    void releaseBoundNodes();

    engine::GENode* m_root = nullptr;
    bool m_loadingDone = false;
};

}  // namespace VRKLibrary
