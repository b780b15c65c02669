#pragma once

#include "engine/core/GENode.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "game/account/VRKMessengerDelegate.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

// The messenger user's own record on the developer main screen: picture,
// nickname, user id and hashed id, asked for on entry and by its button.
class MessengerUserInfoNode : public engine::GENode,
                              public engine::extension::GEBMemberVariableAssigner,
                              public engine::extension::GEBSelectorResolver,
                              public VRKMessengerDelegate {
public:
    static constexpr char kLayoutFile[] = "messengerMyUserInfo.gebi";
    static constexpr float kWidth = 200;
    static constexpr float kHeight = 200;

    static MessengerUserInfoNode* create();
    ~MessengerUserInfoNode() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject* target, engine::GEString* selectorName) override;
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject*, engine::GEString*) override {
        return nullptr;
    }

    void onLoginResult(int) override {}
    void onLogoutResult(int) override {}
    void onUnregisterResult(int) override {}
    // Kept for the next frame, which shows it.
    void onUserInfo(const MessengerUser* user) override;
    void onFriends(const MessengerFriendList*, const MessengerFriendList*) override {}
    void onMessageSent(int) override {}

    engine::GENode* m_pGuideProfile = nullptr;
    engine::GELayerColor* m_pBackground = nullptr;
    engine::GELabelTTF* m_pGuideUserName = nullptr;
    engine::GELabelTTF* m_pGuideUserID = nullptr;
    engine::GELabelTTF* m_pGuideHashID = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    MessengerUserInfoNode() = default;
    void requestUserInfo();
    void refresh();
    void actionGetUserInfo(engine::GEObject* sender);

    const MessengerUser* m_pUser = nullptr;
    bool m_dirty = false;
};

}  // namespace VRKLibrary
