#pragma once

#include <string>

#include "engine/core/GENode.h"
#include "engine/extensions/GETableViewDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/screens/VRKPullToRefreshTableHeaderDelegate.h"

class VRKPullToRefreshTableHeader;

namespace VRKLibrary {
class TWLSocialUser;
}

namespace engine::extension {

class GETableView;
class TWLMainRankTableDataSource;

// The weekly friend ranking of the lobby's ranking board: a vertical list of
// ranking cells (275 x 203 points, rows of 52) over the social manager's
// users, refreshed from the game server by pulling it down; a touch on a
// user's row opens the friend detail in the lobby.
class TWLMainRankTable : public GENode,
                         public GETableViewDelegate,
                         public VRKPullToRefreshTableHeaderDelegate,
                         public VRKLibrary::VRKHttpResponseInterface {
public:
    static constexpr float kWidth = 275.0f;
    static constexpr float kHeight = 203.0f;
    static constexpr float kScrollSeconds = 0.5f;
    static constexpr int kFriendDetailMode = 6;

    static TWLMainRankTable* create();
    ~TWLMainRankTable() override;

    void onEnter() override;
    void onExit() override;
    // Rebuilds the rows when a friend list the table did not hear of replaced their users.
    void update(float dt) override;
    void onTableCellTouched(GETableView* table, GETableViewCell* cell) override;
    void onScrollViewScrolled(GEScrollView* view) override;
    void onScrollViewZoomed(GEScrollView* view) override;
    void onScrollViewTouchEnded(GEScrollView* view) override;
    void onRefreshRequested() override;
    bool isRefreshing() override;
    // The friend-list answers reload the rows; always true.
    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;

    void reloadRanking();
    void scrollToMyRow();

    // The user of the user row touched last, looked up in the social
    // manager's current list: a friend-list answer replaces the friends, so
    // the touch is kept by member number and name. Null at first, after a
    // touch on another row and once that user is no longer listed.
    VRKLibrary::TWLSocialUser* getSelectedUser() const;
    // Null (or a user not in the list) clears the selection.
    void setSelectedUser(VRKLibrary::TWLSocialUser* user);

    TWLMainRankTableDataSource* getDataSource() const { return m_pDataSource; }
    GETableView* getTableView() const { return m_pTableView; }
    VRKPullToRefreshTableHeader* getRefreshHeader() const { return m_pRefreshHeader; }
    bool hasScrolled() const { return m_scrolled; }

private:
    TWLMainRankTable() = default;
    bool initTable();
    void recreateRefreshHeader();
    void openFriendDetail(float dt);

    TWLMainRankTableDataSource* m_pDataSource = nullptr;
    GETableView* m_pTableView = nullptr;
    VRKPullToRefreshTableHeader* m_pRefreshHeader = nullptr;
    bool m_scrolled = false;
    bool m_hasSelection = false;
    int m_selectedMemberSeq = 0;
    std::string m_selectedNickName;
};

}  // namespace engine::extension
