/*
 * Runs the weekly friend ranking list. initTable builds a table view over a data source that this
 * node owns and deletes, plus a pull-to-refresh header that this node retains. On every frame
 * update and every touch, the data source is asked whether its rows are outdated. If they are,
 * reloadRanking rebuilds the rows, reloads the view, recreates the header and scrolls to the
 * player's row. Pulling the header asks the social manager for the friend list with this node as
 * the only listener, and that answer reloads the ranking the same way. A touch on a user row
 * records the user by member number and nickname, and on the next scheduled tick switches the
 * lobby to friend detail mode.
 */
#include "game/screens/TWLMainRankTable.h"

#include <memory>
#include <string>

#include "engine/extensions/GETableView.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/net/VRKHttpRequest.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLMainRankTableCell.h"
#include "game/screens/TWLMainRankTableDataSource.h"
#include "game/screens/VRKPullToRefreshTableHeader.h"

using VRKLibrary::TWLSocialManager;

namespace engine::extension {

namespace {

bool isFriendListAnswer(const std::string& path) {
    // Both the friend-list answer and the friend-info answer can change the users; any other
    // request name is ignored.
    return path == TWLSocialManager::kFriendListPath || path == TWLSocialManager::kFriendInfoPath;
}

}  // namespace

TWLMainRankTable* TWLMainRankTable::create() {
    auto* table = new TWLMainRankTable();
    if (!table->initTable()) {
        // A failed init deletes the node directly rather than autoreleasing it, and the caller
        // gets null; the destructor still frees the data source.
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool TWLMainRankTable::initTable() {
    setContentSize(GESize(kWidth, kHeight));
    // The data source must exist before the view that reads from it, and it stays owned by this
    // node until the destructor.
    m_pDataSource = new TWLMainRankTableDataSource();
    m_pTableView = GETableView::create(m_pDataSource, GESize(kWidth, kHeight));
    if (m_pTableView == nullptr) {
        return false;
    }
    m_pTableView->setDirection(kScrollViewDirectionVertical);
    m_pTableView->setFillOrder(kTableViewFillTopDown);
    m_pTableView->setDelegate(this);
    addChild(m_pTableView);
    // The header attaches to the view, so it can only be created once the view exists.
    recreateRefreshHeader();
    return true;
}

TWLMainRankTable::~TWLMainRankTable() {
    if (m_pTableView != nullptr) {
        // The view outlives this node while an autorelease holds it; it must
        // not call back into a destroyed delegate or data source.
        m_pTableView->setDelegate(nullptr);
        m_pTableView->setDataSource(nullptr);
    }
    if (m_pRefreshHeader != nullptr) {
        m_pRefreshHeader->setDelegate(nullptr);
        // This release balances the retain in recreateRefreshHeader.
        m_pRefreshHeader->release();
    }
    // The data source is deleted only after the view has been cut loose from it above.
    delete m_pDataSource;
}

void TWLMainRankTable::onEnter() {
    GENode::onEnter();
    if (m_pTableView != nullptr) {
        m_pTableView->setTouchEnabled(true);
    }
    // Running update once before scheduling rebuilds outdated rows at entry rather than one frame
    // later.
    update(0.0f);
    scheduleUpdate();
}

void TWLMainRankTable::onExit() {
    unscheduleUpdate();
    GENode::onExit();
}

void TWLMainRankTable::update(float) {
    if (m_pDataSource->isOutdated()) {
        reloadRanking();
    }
}

void TWLMainRankTable::onTableCellTouched(GETableView*, GETableViewCell* cell) {
    if (m_pDataSource->isOutdated()) {
        // The touched row's user is gone with a replaced list: show the new list instead.
        setSelectedUser(nullptr);
        reloadRanking();
        return;
    }
    // A null cell, or an index with no row, counts as a touch away from any user.
    TWLMainRankRow* row = cell != nullptr ? m_pDataSource->getRow(cell->getIndex()) : nullptr;
    if (row == nullptr || row->type != TWLMainRankTableCell::kRowUser) {
        setSelectedUser(nullptr);
        return;
    }
    setSelectedUser(row->user);
    // setSelectedUser leaves nothing selected when the social manager no longer lists the user, so
    // such a touch opens nothing.
    if (!m_hasSelection) {
        return;
    }
    // Touches stay off until openFriendDetail runs on the next tick; it turns them back on only
    // when the selected user has left the list.
    m_pTableView->setTouchEnabled(false);
    schedule(schedule_selector(&TWLMainRankTable::openFriendDetail));
}

void TWLMainRankTable::openFriendDetail(float) {
    // The selector is unscheduled first, so it runs exactly once per touch.
    unschedule(schedule_selector(&TWLMainRankTable::openFriendDetail));
    if (getSelectedUser() == nullptr) {
        // The friend left with a refreshed list before this frame: the board stays.
        m_pTableView->setTouchEnabled(true);
        return;
    }
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Without a lobby target, the mode switch and the button sound are both skipped.
    if (screens->getTargetAs<VRKLibrary::LobbyEventTarget>(VRKLibrary::ScreenId::kLobby) == nullptr) {
        return;
    }
    rankpanel::switchLobbyContentMode(kFriendDetailMode);
    VRKLibrary::TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
}

void TWLMainRankTable::setSelectedUser(VRKLibrary::TWLSocialUser* user) {
    // Only a user found by indexOf in the social manager's current list can be selected; null or
    // an unlisted user clears all three fields.
    m_hasSelection = user != nullptr && TWLSocialManager::getInstance()->getUserList()->indexOf(user) >= 0;
    m_selectedMemberSeq = m_hasSelection ? user->getMemberSeq() : 0;
    m_selectedNickName = m_hasSelection ? user->getNickName() : std::string();
}

VRKLibrary::TWLSocialUser* TWLMainRankTable::getSelectedUser() const {
    if (!m_hasSelection) {
        return nullptr;
    }
    // This is a linear search, and the first user matching both fields wins. A friend with member
    // number 42 is found again in a fresh list only if the nickname matches as well.
    for (VRKLibrary::TWLSocialUser* user : *TWLSocialManager::getInstance()->getUserList()) {
        if (user->getMemberSeq() == m_selectedMemberSeq && user->getNickName() == m_selectedNickName) {
            return user;
        }
    }
    return nullptr;
}

void TWLMainRankTable::onScrollViewScrolled(GEScrollView*) {
    // Once set, m_scrolled is never cleared here; it stops scrollToMyRow from animating the list
    // away from where the player scrolled it.
    m_scrolled = true;
    if (m_pRefreshHeader != nullptr && m_pTableView != nullptr) {
        m_pRefreshHeader->onTableScrolled(m_pTableView);
    }
}

void TWLMainRankTable::onScrollViewZoomed(GEScrollView*) {}

void TWLMainRankTable::onScrollViewTouchEnded(GEScrollView*) {
    if (m_pRefreshHeader != nullptr && m_pTableView != nullptr) {
        m_pRefreshHeader->onTableReleased(m_pTableView);
    }
}

void TWLMainRankTable::onRefreshRequested() {
    auto listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    listeners->push_back(this);
    TWLSocialManager* social = TWLSocialManager::getInstance();
    // The listener list is handed over to the social manager, with this node as its only entry, so
    // onHttpResponse hears the answer.
    social->refreshFriends(0, std::move(listeners));
    // The player's own figures (lives, coins, this week's score) may have
    // changed on another device: they come from the server's record too.
    if (VRKLibrary::TWLSocialUser* me = social->getMe()) {
        me->refreshSilently();
    }
}

bool TWLMainRankTable::isRefreshing() {
    // The header counts as refreshing for as long as any friend request is pending in the social
    // manager.
    return TWLSocialManager::getInstance()->isFriendRequestPending();
}

bool TWLMainRankTable::onHttpResponse(VRKLibrary::VRKHttpRequest* request) {
    if (request == nullptr || !isFriendListAnswer(request->getRequestName())) {
        // Every response returns true, whether or not it concerned this table.
        return true;
    }
    if (m_pRefreshHeader != nullptr) {
        m_pRefreshHeader->finishRefreshing();
    }
    reloadRanking();
    return true;
}

void TWLMainRankTable::reloadRanking() {
    if (m_pTableView == nullptr) {
        return;
    }
    // The rows are rebuilt before reloadData so the view reads the new rows. The header is
    // recreated after the reload, and the scroll happens last, once the offsets are known.
    m_pDataSource->rebuildRows();
    m_pTableView->reloadData();
    recreateRefreshHeader();
    scrollToMyRow();
    TWLEventTargetManager::getInstance()->suspendInputOf(m_pTableView);
}

void TWLMainRankTable::recreateRefreshHeader() {
    if (m_pRefreshHeader != nullptr) {
        m_pRefreshHeader->setDelegate(nullptr);
        m_pRefreshHeader->removeFromParent(true);
        m_pRefreshHeader->release();
        m_pRefreshHeader = nullptr;
    }
    // The header is retained here and released either on the next recreation or in the destructor.
    m_pRefreshHeader = VRKPullToRefreshTableHeader::create(m_pTableView);
    if (m_pRefreshHeader != nullptr) {
        m_pRefreshHeader->setDelegate(this);
        m_pRefreshHeader->retain();
    }
}

void TWLMainRankTable::scrollToMyRow() {
    if (m_pTableView == nullptr) {
        return;
    }
    const GEPoint offset = m_pDataSource->getMyRowOffset();
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // A value of -1 from getTopBlockingId means nothing blocks the screen. The list then animates
    // to the player's row over kScrollSeconds (0.5 s), unless the player has already scrolled it.
    // When something blocks the screen, the offset jumps at once instead and the view's input is
    // suspended.
    if (screens->getTopBlockingId() == -1) {
        if (!m_scrolled) {
            m_pTableView->setContentOffsetAnimated(offset, kScrollSeconds);
        }
        return;
    }
    m_pTableView->setContentOffset(offset, false);
    screens->suspendInputOf(m_pTableView);
}

}  // namespace engine::extension
