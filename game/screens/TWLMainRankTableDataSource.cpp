/*
 * Turns the social manager's user list into ranking rows and serves them to a table view as
 * ranking cells. rebuildRows copies the list in order, adds a login row for a guest player, and
 * stamps the list's generation so isOutdated can tell when the rows must be rebuilt; offsetForRow
 * finds the scroll position that brings the player's row into view.
 */
#include "game/screens/TWLMainRankTableDataSource.h"

#include <algorithm>

#include "engine/extensions/GETableView.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/screens/TWLMainRankTableCell.h"

using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKSocialLoginData;

namespace engine::extension {

namespace {

bool isGuest(TWLSocialUser* user) {
    return user != nullptr && user->getLoginData() != nullptr &&
           user->getLoginData()->getLoginType() == VRKSocialLoginData::kLoginTypeGuest;
}

}  // namespace

TWLMainRankTableDataSource::TWLMainRankTableDataSource() {
    rebuildRows();
}

TWLMainRankTableDataSource::~TWLMainRankTableDataSource() {
    clearRows();
}

void TWLMainRankTableDataSource::clearRows() {
    for (TWLMainRankRow* row : m_rows) {
        delete row;
    }
    m_rows.clear();
}

void TWLMainRankTableDataSource::rebuildRows() {
    clearRows();
    TWLSocialManager* social = TWLSocialManager::getInstance();
    m_builtGeneration = social->getUserListGeneration();
    int rowCounter = 0;
    // Stays -1 until the guest player's own row is met. It then counts the users that follow, and
    // the login row goes in before the second of them: users A, Me(guest), B, C become rows A, Me,
    // B, Login, C.
    int loginCountdown = -1;
    for (TWLSocialUser* user : *social->getUserList()) {
        if (loginCountdown >= 0) {
            ++loginCountdown;
            if (loginCountdown == 2) {
                m_rows.push_back(new TWLMainRankRow{TWLMainRankTableCell::kRowLogin, nullptr});
                ++rowCounter;
            }
        }
        m_rows.push_back(new TWLMainRankRow{TWLMainRankTableCell::kRowUser, user});
        if (user->isMe()) {
            // Set only when a user isMe; rowCounter counts every pushed row, the login row
            // included.
            m_myRowIndex = rowCounter;
            if (isGuest(user)) {
                loginCountdown = 0;
            }
        }
        ++rowCounter;
    }
    // With fewer than two users after the guest's row, or no own row in the list, the login row
    // goes at the end.
    if (isGuest(social->getMe()) && loginCountdown < 2) {
        m_rows.push_back(new TWLMainRankRow{TWLMainRankTableCell::kRowLogin, nullptr});
    }
}

bool TWLMainRankTableDataSource::isOutdated() const {
    return m_builtGeneration != TWLSocialManager::getInstance()->getUserListGeneration();
}

TWLMainRankRow* TWLMainRankTableDataSource::getRow(unsigned int index) const {
    return index < m_rows.size() ? m_rows[index] : nullptr;
}

GESize TWLMainRankTableDataSource::getCellSize(GETableView*) {
    return GESize(kCellWidth, kCellHeight);
}

unsigned int TWLMainRankTableDataSource::getCellCount(GETableView*) {
    return getRowCount();
}

GETableViewCell* TWLMainRankTableDataSource::getCellAtIndex(GETableView* table, unsigned int index) {
    auto* cell = dynamic_cast<TWLMainRankTableCell*>(table != nullptr ? table->dequeueCell() : nullptr);
    if (cell == nullptr) {
        cell = new TWLMainRankTableCell();
        cell->autorelease();
    }
    if (TWLMainRankRow* row = getRow(index)) {
        // The rank is the row index plus one, so an inserted login row takes a number too.
        cell->setup(row->type, row->user, static_cast<int>(index) + 1);
    }
    return cell;
}

GEPoint TWLMainRankTableDataSource::getMyRowOffset() const {
    return offsetForRow(static_cast<int>(m_rows.size()), m_myRowIndex);
}

GEPoint TWLMainRankTableDataSource::offsetForRow(int rowCount, int myRow) {
    // Row i spans (rowCount-1-i) to (rowCount-i) cell heights from the bottom. With 10 rows and
    // the player at 3: d = 52*8-203 = 213 and dmax = 317, so the view's top is row 2's top.
    float d = std::max(0.0f, kCellHeight * static_cast<float>(rowCount - myRow + 1) - kViewHeight);
    const float dmax = kCellHeight * static_cast<float>(rowCount) - kViewHeight;
    // A negative dmax is kept: with 2 rows d = -99, and the returned y of 99 lifts the content's
    // top to the view's top.
    d = dmax < 0.0f ? dmax : std::min(d, dmax);
    return GEPoint(0.0f, -d);
}

}  // namespace engine::extension
