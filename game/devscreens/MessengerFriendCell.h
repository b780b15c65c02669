#pragma once

#include <optional>

#include "engine/core/GETypes.h"
#include "engine/extensions/GETableViewCell.h"
#include "game/account/VRKMessengerDelegate.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
}  // namespace engine

namespace VRKLibrary {

// One friend of the messenger developer screen's list: picture, nickname and
// a button that sends the friend a test message. Odd rows are shaded.
class MessengerFriendCell : public SceneBoundNode<engine::extension::GETableViewCell>,
                            public VRKMessengerDelegate {
public:
    static constexpr char kLayoutFile[] = "FriendCell.gebi";
    static constexpr float kWidth = 200;
    static constexpr float kHeight = 50;
    // Points the friend's name may take: up to the Send button.
    static constexpr float kNameWidth = 72;
    static constexpr char kMessageId[] = "message test";
    static constexpr char kMessageText[] = "blah_blah";

    static MessengerFriendCell* create();
    ~MessengerFriendCell() override;

    // Shades the row by its index and shows the friend.
    void fill(const MessengerUser& user, unsigned int index);
    // The base colour with red and green 15 darker (modulo 256) for odd rows.
    static engine::Color3B shadeFor(const engine::Color3B& base, unsigned int index);

    void onLoginResult(int) override {}
    void onLogoutResult(int) override {}
    void onUnregisterResult(int) override {}
    void onUserInfo(const MessengerUser*) override {}
    void onFriends(const MessengerFriendList*, const MessengerFriendList*) override {}
    void onMessageSent(int result) override;

    engine::GELayerColor* m_pBackground = nullptr;
    engine::GENode* m_pGuideProfile = nullptr;
    engine::GELabelTTF* m_pLabelUserName = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    MessengerFriendCell() = default;
    void refresh();
    void actionSendMessage(engine::GEObject* sender, unsigned int event);

    std::optional<MessengerUser> m_friend;
    engine::Color3B m_baseColour{0, 0, 0};
};

}  // namespace VRKLibrary
