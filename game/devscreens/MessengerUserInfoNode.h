#pragma once

#include "engine/core/GENode.h"
#include "game/account/VRKMessengerDelegate.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
}  // namespace engine

namespace VRKLibrary {

// The messenger user's own record on the developer main screen: picture,
// nickname, user id and hashed id, asked for on entry and by its button.
class MessengerUserInfoNode : public SceneBoundNode<engine::GENode>,
                              public VRKMessengerDelegate {
public:
    static constexpr char kLayoutFile[] = "messengerMyUserInfo.gebi";
    static constexpr float kWidth = 200;
    static constexpr float kHeight = 200;
    // Points the nickname may take: from its place to the panel's right edge.
    static constexpr float kNameWidth = 112;

    static MessengerUserInfoNode* create();
    ~MessengerUserInfoNode() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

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
    SceneBindingTable bindings() override;

    MessengerUserInfoNode() = default;
    void requestUserInfo();
    void refresh();
    void actionGetUserInfo(engine::GEObject* sender);

    const MessengerUser* m_pUser = nullptr;
    bool m_dirty = false;
};

}  // namespace VRKLibrary
