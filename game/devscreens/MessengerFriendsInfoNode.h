#pragma once

#include <optional>

#include "engine/core/GENode.h"
#include "engine/extensions/GETableViewDataSource.h"
#include "engine/extensions/GETableViewDelegate.h"
#include "game/account/VRKMessengerDelegate.h"
#include "game/foundation/SceneBoundNode.h"

namespace engine {
class GELayerColor;
namespace extension {
class GETableView;
}  // namespace extension
}  // namespace engine

namespace VRKLibrary {

// The messenger user's friends on the developer main screen: all friends or
// those who play, in a table of rows; the lists are asked for on entry and
// by its refresh button.
class MessengerFriendsInfoNode : public SceneBoundNode<engine::GENode>,
                                 public VRKMessengerDelegate,
                                 public engine::extension::GETableViewDataSource,
                                 public engine::extension::GETableViewDelegate {
public:
    static constexpr char kLayoutFile[] = "MessengerFriendsInfo.gebi";
    static constexpr float kWidth = 230;
    static constexpr float kHeight = 300;

    static MessengerFriendsInfoNode* create();
    ~MessengerFriendsInfoNode() override;

    void onEnter() override;
    void onExit() override;

    void onLoginResult(int) override {}
    void onLogoutResult(int) override {}
    void onUnregisterResult(int) override {}
    void onUserInfo(const MessengerUser*) override {}
    // Both lists are kept; all friends are shown.
    void onFriends(const MessengerFriendList* allFriends, const MessengerFriendList* gameFriends) override;
    void onMessageSent(int) override {}

    engine::GESize getCellSize(engine::extension::GETableView* table) override;
    engine::extension::GETableViewCell* getCellAtIndex(engine::extension::GETableView* table,
                                                       unsigned int index) override;
    // The shown list's length; one empty row without a list.
    unsigned int getCellCount(engine::extension::GETableView* table) override;
    void onTableCellTouched(engine::extension::GETableView*, engine::extension::GETableViewCell*) override {}

    engine::extension::GETableView* getTable() const { return m_pTable; }

    engine::GELayerColor* m_pBackground = nullptr;
    engine::GENode* m_pGuideFriendsTable = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    MessengerFriendsInfoNode() = default;
    // Shows the list (all friends, or those who play) from its first row.
    void show(const std::optional<MessengerFriendList>* list);
    void actionRefreshFriends(engine::GEObject* sender);
    void actionAppFriends(engine::GEObject* sender);
    void actionAllFriends(engine::GEObject* sender);

    engine::extension::GETableView* m_pTable = nullptr;
    // Copies: the platform's lists are not ours to keep.
    std::optional<MessengerFriendList> m_allFriends;
    std::optional<MessengerFriendList> m_appFriends;
    const std::optional<MessengerFriendList>* m_pShown = nullptr;
};

}  // namespace VRKLibrary
