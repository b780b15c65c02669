#pragma once

#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELayer;
namespace extension {
class GEControlButton;
}  // namespace extension
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kDeveloperTitle, the developer hub: the player's greeting and score,
// the players the social manager holds, buttons that start a test run, go back to
// the test login or move the level by one (in memory only), and a menu of test
// screens.
class T_TitleEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr char kLayoutFile[] = "t_geb_title_ui_2.gebi";
    static constexpr int kTestPlayMode = 999;
    static constexpr int kEndRuleEnergy = 3;

    T_TitleEventTarget();

    void buildUI() override;
    void releaseUI() override;

    void loadLayout();
    void showUserInfo();
    void buildTestMenu();
    void refreshFriendList();
    void showFriendList();

    void actionStartButtonClick(engine::GEObject* sender, unsigned int event);
    void actionStartHeartClick(engine::GEObject* sender, unsigned int event);
    void actionLoginButtonClick(engine::GEObject* sender, unsigned int event);
    void actionLevelUpButtonClick(engine::GEObject* sender, unsigned int event);
    void actionLevelDownButtonClick(engine::GEObject* sender, unsigned int event);

    engine::GENode* getFriendListLayer() const { return m_friendListLayer; }

    // The scene file's nodes; the layers hold them.
    engine::GENode* root = nullptr;
    engine::GENode* m_pGELabelUserNickName = nullptr;
    engine::extension::GEControlButton* m_pGEControlLoginButton = nullptr;
    engine::GENode* m_pGELabelCurHighScore = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void openTestScreen(ScreenId::Value screenId);
    void actionFacebookItem(engine::GEObject* sender);
    void actionEffectTestItem(engine::GEObject* sender);
    void actionUITestItem(engine::GEObject* sender);

    engine::GELayer* m_friendListLayer = nullptr;
};

}  // namespace VRKLibrary
