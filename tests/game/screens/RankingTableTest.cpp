/*
 * Exercises the lobby's friend ranking: the data source that orders friends, the player and a
 * guest's login row; the table and its cells with rank badges, colours and life-sending buttons;
 * and the pull-to-refresh header on the table's view. Most tests script the server's answers, log
 * in as a guest or a social-network player, and show the board. They then drive it with frames,
 * taps and simulated fingers, reading back rows, cell widgets, the screen stack and the requests
 * the peer received. ListPull drags the view in half-point moves until the measured pull reaches a
 * target. The fixtures wait for requests to settle, so friend-list request counts taken before and
 * after an action can be compared. Tests that swap the view's delegate for a header of their own
 * hand it back to the table at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/foundation/ScreenId.h"
#include "tests/game/screens/RankingFixture.h"
#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "game/account/SocialNetworkHandle.h"
#include "game/account/TWLGuestMigrationDataConnect.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/screens/MigrationCheckPopupEventTarget.h"
#include "game/screens/TWLMainRankTable.h"
#include "game/screens/TWLMainRankTableCell.h"
#include "game/screens/TWLMainRankTableDataSource.h"
#include "game/screens/TWLSettingsNode.h"
#include "game/screens/TWLStatBar.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/screens/VRKPullToRefreshTableHeader.h"

using engine::extension::TWLMainRankTable;
using engine::extension::TWLMainRankTableDataSource;
using ranktest::FriendRecord;
using VRKLibrary::ScreenId;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::VRKSocialLoginData;

namespace {

// Login types passed to logIn. The data-source tests below show that a guest gets a login row in
// its ranking and a social-network player does not.
constexpr int kRankingTableGuest = VRKSocialLoginData::kLoginTypeGuest;
constexpr int kRankingTableSocial = VRKSocialLoginData::kLoginTypeFacebook;

// Friends scored 1000 apart from 10,000 down, named F1, F2, ...
std::vector<FriendRecord> rankingTableFriendsFrom(int count, int firstSeq = 901) {
    std::vector<FriendRecord> friends;
    for (int i = 0; i < count; ++i) {
        // For count 3 this gives seqs 901–903, names F1–F3 and scores 10000, 9000, 8000, already
        // in descending order. A player score chosen between two of them fixes where the player's
        // row falls.
        friends.push_back({firstSeq + i, "F" + std::to_string(i + 1), 10000 - 1000 * i});
    }
    return friends;
}

// Each row as "me", "login" or the friend's name, with its rank.
std::vector<std::string> rowsOf(const TWLMainRankTableDataSource& rows) {
    std::vector<std::string> lines;
    // getRowCount bounds the loop, so an empty source gives an empty vector.
    for (unsigned int i = 0; i < rows.getRowCount(); ++i) {
        const TWLMainRankRow* row = rows.getRow(i);
        // Login rows carry no user, so the type is checked first; every other row's user is
        // dereferenced and must be set. The number appended is the row's position plus one, so it
        // counts the login row too.
        std::string what = row->type == TWLMainRankTableCell::kRowLogin ? "login"
                           : row->user->isMe()                          ? "me"
                                                                        : row->user->getNickName();
        lines.push_back(what + " " + std::to_string(i + 1));
    }
    return lines;
}

// A finger on the middle of a list that drags it in half-point steps, so the
// view follows it one to one, until the top of the list is pulled that far
// below the top of the view (or as near as the list lets it come).
class ListPull {
public:
    // The finger goes down at the centre of the view, converted from the view's own space to world
    // space. No move is sent yet, so constructing a pull does not move the list.
    explicit ListPull(engine::extension::GETableView* view) : m_view(view) {
        const engine::GESize size = view->getViewSize();
        const engine::GEPoint middle = view->convertToWorldSpace(engine::GEPoint(size.width / 2, size.height / 2));
        m_x = middle.x;
        m_y = middle.y;
        finger.down(m_x, m_y);
    }
    void to(float target) {
        // Each step moves the finger half a point toward the target and re-reads the pull,
        // stopping once within 0.5 points. The 200-step cap, 100 points of travel, ends the loop
        // when the list stops following, leaving the pull as near as it got.
        for (int step = 0; step < 200 && std::abs(pulled() - target) > 0.5f; ++step) {
            // Lowering y moves the finger down the screen, which pulls the list's top further
            // below the view's top; raising it lets the list back.
            m_y += pulled() < target ? -0.5f : 0.5f;
            finger.move(m_x, m_y);
        }
    }
    // The finger moved down by that many points at once.
    void by(float points) {
        // Unlike to, no reading steers the move, so tests can compare the pull before and after
        // and see whether the list moved by exactly this much.
        m_y -= points;
        finger.move(m_x, m_y);
    }
    // Measured on the view by the header's static helper: positive while the list's top is pulled
    // below the view's top, near zero at rest.
    float pulled() const { return VRKPullToRefreshTableHeader::pullDistance(m_view); }

    // Public so tests can lift or cancel the same touch the pulls moved, choosing between a
    // release and a pull taken away.
    enginetest::Finger finger;

private:
    // Borrowed: nothing here frees it, so the view must outlive the pull.
    engine::extension::GETableView* m_view;
    float m_x = 0.0f;
    float m_y = 0.0f;
};

// Fixture for the ranking board. Its helpers show the table scrolled to the player, find cells by
// name among those now in the table's container, and count dialogs the local social network
// opened. Server scripting, login, frames and taps come from RankingFixture.
class RankingTableTest : public ranktest::RankingFixture {
protected:
    TWLMainRankTable* showTable() {
        putBoard()->showRankTable();
        // The table must not have scrolled before the lobby asks it to. EXPECT is used rather than
        // ASSERT because gtest's ASSERT only works in functions returning void.
        EXPECT_FALSE(board->getRankTable()->hasScrolled());
        // The lobby's arrival scrolls to the player's row.
        board->scrollRankTableToPlayer();
        frames(40);  // the scroll to the player's row
        return board->getRankTable();
    }
    std::vector<TWLMainRankTableCell*> visibleCells() {
        std::vector<TWLMainRankTableCell*> cells;
        // Only cells currently placed in the view's container are found, so rows scrolled out of
        // sight are absent; tests scroll first when they need rows far from the player's.
        engine::GENode* container = board->getRankTable()->getTableView()->getContainer();
        for (engine::GEObject* child : *container->getChildren()) {
            // Children of the container that are not ranking cells are skipped by the cast.
            if (auto* cell = dynamic_cast<TWLMainRankTableCell*>(child)) {
                cells.push_back(cell);
            }
        }
        return cells;
    }
    // How many dialogs the social network was asked to open.
    static std::size_t dialogsOpened() {
        std::size_t count = 0;
        // The log keeps every call since it was last cleared, so the count is cumulative. Tests
        // compare against a count taken before, or clear the log first.
        for (const auto& call : VRKLibrary::LocalSocialNetwork::getInstance()->calls()) {
            count += call.traffic == VRKLibrary::LocalSocialNetwork::Traffic::Dialog ? 1 : 0;
        }
        return count;
    }
    // Five friends' ranking shown with a header of the test's own, alone on
    // the view: no refresh goes out, and the header hears only what the test
    // tells it. The view's delegate is the table again at the end.
    VRKPullToRefreshTableHeader* showTableWithAHeaderOfItsOwn() {
        // A score of 20000 tops all five friends (10000 down to 6000), so the list starts at its
        // top and the header can be pulled from rest.
        scriptServer(20000, rankingTableFriendsFrom(5));
        logIn(kRankingTableSocial);
        TWLMainRankTable* table = showTable();
        if (table == nullptr) {
            return nullptr;
        }
        // The delegate is cleared before the header is made, so the table is out of the view's
        // delegate calls throughout. Callers restore it with setDelegate(table).
        table->getTableView()->setDelegate(nullptr);
        // create returns nullptr for a horizontal or missing view, as a test below checks; this
        // view is vertical, so a header is expected.
        return VRKPullToRefreshTableHeader::create(table->getTableView());
    }
    TWLMainRankTableCell* cellNamed(const std::string& name) {
        // Cells without a user, such as a guest's login row, are skipped. The first visible match
        // wins, and nullptr means the named row is off screen or absent.
        for (TWLMainRankTableCell* cell : visibleCells()) {
            if (cell->getUser() != nullptr && cell->getUser()->getNickName() == name) {
                return cell;
            }
        }
        return nullptr;
    }
};

// A plain TEST rather than the fixture: offsetForRow is static and needs only the row count and
// the player's index.
TEST(RankingOffsetTest, TheOffsetShowsThePlayersRowSecondAndClampsToTheContent) {
    struct Case {
        int rows;
        int myRow;
        float y;
    };
    // The expected values fit y = 203 − 52 × (rows − myRow + 1), which puts the row above the
    // player's at the top of a 203-point view of 52-point rows. That value is clamped between 203
    // − 52 × rows and 0. For example, 20 rows with me at 10 give 203 − 572 = −369; me at 0 gives
    // −889, clamped to −837; me at 19 gives 99, clamped to 0.
    for (const Case& c : {Case{3, 0, 47.0f}, Case{3, 2, 47.0f}, Case{20, 10, -369.0f}, Case{20, 0, -837.0f},
                          Case{20, 19, 0.0f}, Case{4, 1, -5.0f}}) {
        const engine::GEPoint offset = TWLMainRankTableDataSource::offsetForRow(c.rows, c.myRow);
        EXPECT_FLOAT_EQ(offset.x, 0.0f);
        // Three rows (156 points) are shorter than the view, so both players land on 47 = 203 −
        // 156. Four rows with me at 1 give exactly −5, the smallest offset.
        EXPECT_FLOAT_EQ(offset.y, c.y) << c.rows << " rows, me at " << c.myRow;
    }
}

TEST_F(RankingTableTest, AGuestFindsTheLoginRowTwoRowsBelowItsOwnOrAtTheEnd) {
    struct Case {
        int myScore;
        int friends;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        // Last row: the login row follows the player's.
        {500, 2, {"F1 1", "F2 2", "me 3", "login 4"}},
        // One friend below: the login row follows that friend at the end.
        {9500, 2, {"F1 1", "me 2", "F2 3", "login 4"}},
        // Three friends below: the login row is second below; the two after it rank one higher.
        {10500, 3, {"me 1", "F1 2", "login 3", "F2 4", "F3 5"}},
    };
    for (const Case& c : cases) {
        // Traced by the player's score so a failing case can be told apart.
        SCOPED_TRACE(c.myScore);
        // Purged before each case so the previous case's login and friends do not carry into this
        // one.
        TWLSocialManager::purgeInstance();
        scriptServer(c.myScore, {});
        logIn(kRankingTableGuest);
        // Friends come from setFriends after login rather than from the scripted server, which
        // lists none.
        setFriends(rankingTableFriendsFrom(c.friends));
        // A bare data source, read straight away with no table shown.
        TWLMainRankTableDataSource rows;
        EXPECT_EQ(rowsOf(rows), c.rows);
        // getMyRowIndex must point at the player's row wherever the login row moved it. In the
        // first case that is index 2, with the login row after it.
        for (unsigned int i = 0; i < rows.getRowCount(); ++i) {
            if (rows.getRow(i)->type == TWLMainRankTableCell::kRowUser && rows.getRow(i)->user->isMe()) {
                EXPECT_EQ(rows.getMyRowIndex(), static_cast<int>(i));
            }
        }
    }
}

TEST_F(RankingTableTest, ASocialNetworkPlayerGetsNoLoginRowAndRanksOneToN) {
    // 8500 falls between F2 (9000) and F3 (8000), so the player is the third row, index 2.
    scriptServer(8500, rankingTableFriendsFrom(3));
    logIn(kRankingTableSocial);
    TWLMainRankTableDataSource rows;
    EXPECT_EQ(rowsOf(rows), (std::vector<std::string>{"F1 1", "F2 2", "me 3", "F3 4"}));
    EXPECT_EQ(rows.getMyRowIndex(), 2);
    // Four rows, indices 0–3: asking past the end gives nullptr.
    EXPECT_EQ(rows.getRow(4), nullptr);
}

TEST_F(RankingTableTest, TheTableScrollsToThePlayerAndCellsShowRankBadgesAndColours) {
    // 19 friends plus the player make 20 rows, enough that the view must scroll. F4 and F5 get
    // other platform codes; the later checks show F4's row labelled "Next Goal" and F5's row with
    // neither send nor sent button.
    std::vector<FriendRecord> friends = rankingTableFriendsFrom(19);
    friends[3].platform = "N";  // a covered dummy
    friends[4].platform = "D";
    scriptServer(3500, friends);  // between F7 (4000) and F8 (3000): row 8
    logIn(kRankingTableSocial);
    TWLMainRankTable* table = showTable();
    ASSERT_NE(table, nullptr);
    // Once shown, the table is the board's inner panel.
    EXPECT_EQ(board->getInnerPanel(), table);
    EXPECT_EQ(table->getDataSource()->getRowCount(), 20u);
    EXPECT_EQ(table->getDataSource()->getMyRowIndex(), 7);
    // 52 x (20 - 7 + 1) - 203 = 525.
    EXPECT_NEAR(table->getTableView()->getContentOffset().y, -525.0f, 0.5f);

    TWLMainRankTableCell* mine = nullptr;
    for (TWLMainRankTableCell* cell : visibleCells()) {
        if (cell->getUser() != nullptr && cell->getUser()->isMe()) {
            mine = cell;
        }
    }
    ASSERT_NE(mine, nullptr);
    // Rank 8 is index 7 plus one. Outside the top three the rank is a number and the gold badge
    // stays hidden.
    EXPECT_EQ(mine->getRank(), 8);
    EXPECT_STREQ(mine->m_pLabelRank->getString(), "8");
    EXPECT_TRUE(mine->m_pLabelRank->isVisible());
    EXPECT_FALSE(mine->m_pSpriteBadgeGold->isVisible());
    // The player's own row has its own yellow background.
    EXPECT_EQ(mine->m_pLayerCellBackground->getColor(), (engine::Color3B{255, 235, 95}));
    // Scores are shown with thousands separators: 3500 becomes "3,500".
    EXPECT_STREQ(mine->m_pLabelScore->getString(), "3,500");
    // The player's own row offers no send button.
    EXPECT_EQ(mine->getSendState(), TWLMainRankTableCell::kSendNone);
    EXPECT_FALSE(mine->m_pMenuItemSend->isVisible());

    TWLMainRankTableCell* seventh = cellNamed("F7");
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->m_pLayerCellBackground->getColor(), (engine::Color3B{255, 255, 255}));
    // F7 has no last-sent time scripted, so its send button is shown and enabled.
    EXPECT_EQ(seventh->getSendState(), TWLMainRankTableCell::kSendReady) << "never sent a life";
    EXPECT_TRUE(seventh->m_pMenuItemSend->isVisible());
    EXPECT_TRUE(seventh->m_pMenuItemSend->isEnabled());
    TWLMainRankTableCell* sixth = cellNamed("F6");
    ASSERT_NE(sixth, nullptr);
    // F6, the row above F7, does not share F7's white background.
    EXPECT_EQ(sixth->m_pLayerCellBackground->getColor(), (engine::Color3B{237, 234, 217}));

    // Back at the top: the badges, the dummies without send buttons, the covered one unnamed.
    table->getTableView()->setContentOffset(engine::GEPoint(0, 203 - 20 * 52), false);
    frame();
    TWLMainRankTableCell* first = cellNamed("F1");
    ASSERT_NE(first, nullptr);
    // Ranks 1 to 3 swap the number for gold, silver and bronze badges.
    EXPECT_TRUE(first->m_pSpriteBadgeGold->isVisible());
    EXPECT_FALSE(first->m_pLabelRank->isVisible());
    ASSERT_NE(cellNamed("F2"), nullptr);
    ASSERT_NE(cellNamed("F3"), nullptr);
    EXPECT_TRUE(cellNamed("F2")->m_pSpriteBadgeSilver->isVisible());
    EXPECT_TRUE(cellNamed("F3")->m_pSpriteBadgeBronze->isVisible());
    TWLMainRankTableCell* covered = nullptr;
    for (TWLMainRankTableCell* cell : visibleCells()) {
        // The covered row is found by rank, since its name label no longer shows the friend's
        // name.
        if (cell->getRank() == 4) {
            covered = cell;
        }
    }
    ASSERT_NE(covered, nullptr);
    EXPECT_STREQ(covered->m_pLabelName->getString(), "Next Goal");
    EXPECT_EQ(covered->getSendState(), TWLMainRankTableCell::kSendNone);
    EXPECT_FALSE(covered->m_pMenuItemSend->isVisible());
    // 104 points is two 52-point rows further down, which brings F5's row among the visible cells.
    table->getTableView()->setContentOffset(engine::GEPoint(0, 203 - 20 * 52 + 104), false);
    frame();
    TWLMainRankTableCell* dummy = cellNamed("F5");
    ASSERT_NE(dummy, nullptr);
    // The "D" friend's row gets neither the send nor the sent button.
    EXPECT_EQ(dummy->getSendState(), TWLMainRankTableCell::kSendNone);
    EXPECT_FALSE(dummy->m_pMenuItemSent->isVisible());
    EXPECT_FALSE(dummy->m_pMenuItemSend->isVisible());
}

TEST_F(RankingTableTest, ALifeSentFiftyNineMinutesAgoShowsTheSentMarkAndOnAPressTheWaitForThreeSeconds) {
    // The fifth field is how long ago a life went out. Ann's was 3540 s ago, inside the hour, so
    // her row shows the sent mark. Bob's was 3601 s ago, one second past the hour, so he can be
    // sent another.
    scriptServer(500, {{901, "Ann", 9000, "F", 59 * 60.0}, {902, "Bob", 8000, "F", 3601.0}});
    logIn(kRankingTableSocial);
    showTable();
    TWLMainRankTableCell* ann = cellNamed("Ann");
    TWLMainRankTableCell* bob = cellNamed("Bob");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(ann->getSendState(), TWLMainRankTableCell::kSendSent);
    EXPECT_TRUE(ann->m_pMenuItemSent->isVisible());
    EXPECT_FALSE(ann->m_pMenuItemSend->isVisible());
    EXPECT_EQ(bob->getSendState(), TWLMainRankTableCell::kSendReady) << "the hour has passed";
    EXPECT_TRUE(bob->m_pMenuItemSend->isEnabled());

    // The sent mark's action is called directly, as a press would; the next frame shows the wait
    // node.
    ann->actionSent(nullptr);
    frame();
    EXPECT_EQ(ann->getSendState(), TWLMainRankTableCell::kSendWait);
    EXPECT_TRUE(ann->m_pNodeWait->isVisible());
    frame();
    // About 59 s of the hour are left (less the frames since the list came).
    const std::string first = ann->m_pLabelWaitTime->getString();
    // 3600 − 3540 = 60 s were left when the list was scripted, and the frames since bring the
    // label to 00:59 or 00:58.
    EXPECT_TRUE(first == "00:59" || first == "00:58") << first;
    frames(60);
    const std::string later = ann->m_pLabelWaitTime->getString();
    // After 60 more frames the label must have moved on at least one second.
    EXPECT_NE(later, first) << "the wait counts down";
    // 187 frames in all since the press end the wait.
    frames(125);
    EXPECT_EQ(ann->getSendState(), TWLMainRankTableCell::kSendSent) << "back to the sent mark after 3 s";
    EXPECT_TRUE(ann->m_pMenuItemSent->isVisible());
    EXPECT_FALSE(ann->m_pNodeWait->isVisible());
}

TEST_F(RankingTableTest, TheWaitReadsMinutesAndSecondsLeft) {
    // 125.7 s left of the hour when the list is made.
    const double sentAt = now() - (3600.0 - 125.7);
    scriptServer(500, {{901, "Ann", 9000, "F", 3600.0 - 125.7}});
    logIn(kRankingTableSocial);
    showTable();
    TWLMainRankTableCell* ann = cellNamed("Ann");
    ASSERT_NE(ann, nullptr);
    ann->actionSent(nullptr);
    frames(2);
    // The clock runs on with the frames spent waiting for the peer, as many as
    // a busy machine needs: the label shows what is left now, or a frame ago.
    const double left = sentAt + 3600.0 - now();
    // At least a minute must remain, so the minutes field is non-zero and the check covers both
    // fields.
    ASSERT_GT(left, 60.0);
    const auto shown = [](double seconds) {
        // Whole seconds are floored, so 125.7 s reads "02:05": 125 / 60 gives 2 minutes and 125 %
        // 60 gives 5 seconds.
        const int whole = static_cast<int>(std::floor(seconds));
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
        return std::string(text);
    };
    const std::string text = ann->m_pLabelWaitTime->getString();
    // A label drawn a frame earlier saw up to one more second left, so shown(left + 1) is accepted
    // too. With 124.4 s left, the label may read 02:04 or 02:05.
    EXPECT_TRUE(text == shown(left) || text == shown(left + 1.0)) << text << " with " << left << " s left";
}

TEST_F(RankingTableTest, SendingALifeThroughTheSocialNetworkSendsTheRequestAndShowsTheSentMark) {
    scriptServer(500, {{901, "Ann", 9000}});
    logIn(kRankingTableSocial);
    // The player is also logged into the social network, so the press goes on to a dialog instead
    // of stopping at the click, as it does for a guest later.
    socialNetworkLogIn();
    showTable();
    TWLMainRankTableCell* ann = cellNamed("Ann");
    ASSERT_NE(ann, nullptr);
    ASSERT_EQ(ann->getSendState(), TWLMainRankTableCell::kSendReady);
    // Read once and discarded, so the next read counts only what the tap plays.
    effectsPlayed();
    tap(ann->m_pMenuItemSend);
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_TRUE(ann->isSending());
    // While sending, the button is disabled and the request manager's delegate is this cell, so
    // the dialog's answer comes back to it.
    EXPECT_FALSE(ann->m_pMenuItemSend->isEnabled());
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kNetworkWait})) << "the network wait is up";
    EXPECT_EQ(VRKLibrary::TWLFacebookAppRequestManager::getInstance()->delegate, ann);
    // This press must not start a second send: only one sendLife request is counted at the end.
    ann->actionSend(nullptr);  // a second press before the dialog's answer
    ASSERT_TRUE(waitUntil([this] { return !peer->requestsTo("game/sendLife.vq").empty(); }));
    const auto sent = peer->requestsTo("game/sendLife.vq");
    // from is the player, 900, and to is Ann, 901. requestId must be present; param reports
    // "<absent>" when it is missing.
    EXPECT_EQ(param(sent[0], "fromMemberSeq"), "900");
    EXPECT_EQ(param(sent[0], "toMemberSeq"), "901");
    EXPECT_NE(param(sent[0], "requestId"), "<absent>");
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby})) << "the wait came down with the dialog";
    ASSERT_TRUE(waitUntil([ann] { return ann->getSendState() == TWLMainRankTableCell::kSendSent; }));
    // A few more frames with requests settled, so a late duplicate request would show in the count
    // below.
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u) << "one press, one life sent";
    EXPECT_TRUE(ann->m_pMenuItemSent->isVisible());
    EXPECT_FALSE(ann->m_pMenuItemSend->isVisible());
    // Asked to, the row shows the hour's wait for 3 s.
    ann->actionSent(nullptr);
    frames(3);
    const std::string wait = ann->m_pLabelWaitTime->getString();
    // The life was sent moments ago, so nearly the whole hour remains and the label starts with
    // "59:".
    EXPECT_EQ(wait.substr(0, 3), "59:") << wait;
}

TEST_F(RankingTableTest, ALifeSendWhoseDialogCannotOpenGivesTheButtonAndTheScreenBack) {
    scriptServer(500, {{901, "Ann", 9000}});
    logIn(kRankingTableSocial);
    socialNetworkLogIn();
    showTable();
    TWLMainRankTableCell* ann = cellNamed("Ann");
    ASSERT_NE(ann, nullptr);
    // The shared connect's handle is kept so it can be put back afterwards.
    VRKLibrary::VRKFacebookConnect* connect = VRKLibrary::VRKFacebookConnect::sharedFacebookConnect();
    const std::shared_ptr<VRKLibrary::SocialNetworkHandle> handle = connect->facebook();
    ASSERT_NE(handle, nullptr);
    // Without the network's handle the dialog cannot open, and no answer will come.
    connect->setFacebook(nullptr);
    tap(ann->m_pMenuItemSend);
    frame();
    // With no handle the send gives up at once: no sending flag, the button enabled, no network
    // wait left on the stack.
    EXPECT_FALSE(ann->isSending());
    EXPECT_TRUE(ann->m_pMenuItemSend->isEnabled());
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby})) << "nothing to wait for";

    // With the handle restored, the same button works after the failed attempt, and exactly one
    // life is sent.
    connect->setFacebook(handle);
    tap(ann->m_pMenuItemSend);
    EXPECT_TRUE(ann->isSending());
    ASSERT_TRUE(waitUntil([ann] { return ann->getSendState() == TWLMainRankTableCell::kSendSent; }));
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_EQ(peer->requestsTo("game/sendLife.vq").size(), 1u);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
}

// A completed send dialog whose life then comes to an end: refused by the
// server, or sent an hour ago.
struct LifeEndCase {
    const char* name;
    bool refused;
};

// Runs each LifeEndCase through the ranking fixture.
class SentLifeRowTest : public RankingTableTest, public ::testing::WithParamInterface<LifeEndCase> {};

TEST_P(SentLifeRowTest, TheRowSendsTheNextLifeOnThePress) {
    std::map<std::string, std::string> answers;
    if (GetParam().refused) {
        // A sendLife reply with code 500 is the refusal; the other case scripts no reply for that
        // path.
        answers["/game/sendLife.vq"] = R"({"code": 500})";
    }
    scriptServer(500, {{901, "Ann", 9000}}, 0, 5, answers);
    logIn(kRankingTableSocial);
    socialNetworkLogIn();
    showTable();
    TWLMainRankTableCell* ann = cellNamed("Ann");
    ASSERT_NE(ann, nullptr);
    tap(ann->m_pMenuItemSend);
    // The test first waits for the request, then for all requests to settle, so the row's reaction
    // to the answer has run before the checks.
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("game/sendLife.vq").size() == 1; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    frames(2);
    if (!GetParam().refused) {
        ASSERT_EQ(ann->getSendState(), TWLMainRankTableCell::kSendSent);
        // The clock moves 3601 s on, one second past the hour the sent mark lasts, so the row
        // should offer a send again.
        setClock(now() + 3601.0, ranktest::kNow + 7 * 86400.0 - 1.0);
        frames(2);
    }
    EXPECT_EQ(ann->getSendState(), TWLMainRankTableCell::kSendReady);
    EXPECT_TRUE(ann->m_pMenuItemSend->isVisible());
    EXPECT_TRUE(ann->m_pMenuItemSend->isEnabled());
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
    EXPECT_EQ(gameReactions.failures, 0) << "a refused life passes silently";

    // Clearing the log makes dialogsOpened count only what the second press opens.
    VRKLibrary::LocalSocialNetwork::getInstance()->clearCalls();
    tap(ann->m_pMenuItemSend);
    EXPECT_TRUE(ann->isSending());
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("game/sendLife.vq").size() == 2; }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    frames(2);
    // The second press opens exactly one dialog and sends a second sendLife request.
    EXPECT_EQ(dialogsOpened(), 1u);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
}

// Each LifeEndCase's name becomes the instance name, giving RefusedByTheServer and SentAnHourAgo.
INSTANTIATE_TEST_SUITE_P(LifeEnds, SentLifeRowTest,
                         ::testing::Values(LifeEndCase{"RefusedByTheServer", true},
                                           LifeEndCase{"SentAnHourAgo", false}),
                         [](const ::testing::TestParamInfo<LifeEndCase>& info) { return info.param.name; });

TEST_F(RankingTableTest, ACancelledDialogGivesTheSendButtonBackAndAGuestsPressOnlyClicks) {
    scriptServer(500, {{901, "Ann", 9000}});
    logIn(kRankingTableSocial);
    socialNetworkLogIn();
    showTable();
    TWLMainRankTableCell* ann = cellNamed("Ann");
    ASSERT_NE(ann, nullptr);
    // The next Dialog call on the local social network answers Cancel, as if the player closed it.
    VRKLibrary::LocalSocialNetwork::getInstance()->script(VRKLibrary::LocalSocialNetwork::Traffic::Dialog,
                                                           VRKLibrary::LocalSocialNetwork::Answer::Cancel);
    tap(ann->m_pMenuItemSend);
    // Waits for the cancel to reach the cell. No life is sent and the button comes back.
    ASSERT_TRUE(waitUntil([ann] { return !ann->isSending(); }));
    EXPECT_TRUE(ann->m_pMenuItemSend->isEnabled());
    EXPECT_EQ(ann->getSendState(), TWLMainRankTableCell::kSendReady);
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_TRUE(peer->requestsTo("game/sendLife.vq").empty());
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));

    // A guest's press: the click and nothing else.
    TWLSocialManager::getInstance()->getMe()->setLoginData(nullptr);
    auto guest = std::make_unique<VRKLibrary::VRKGuestLoginData>();
    guest->setOwnAccount(true);
    TWLSocialManager::getInstance()->getMe()->setLoginData(std::move(guest));
    effectsPlayed();
    tap(ann->m_pMenuItemSend);
    // The tap still plays its sound once, but no send starts and the request manager stays idle.
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_FALSE(ann->isSending());
    EXPECT_FALSE(VRKLibrary::TWLFacebookAppRequestManager::getInstance()->isSendBusy());
}

TEST_F(RankingTableTest, ATouchOnAUserRowOpensTheFriendDetailAndOnTheLoginRowClearsTheSelection) {
    scriptServer(500, {});
    logIn(kRankingTableGuest);
    // One friend at 10000 above the player's 500 gives F1, me and the login row: three rows.
    setFriends(rankingTableFriendsFrom(1));
    TWLMainRankTable* table = showTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(rowsOf(*table->getDataSource()), (std::vector<std::string>{"F1 1", "me 2", "login 3"}));
    TWLMainRankTableCell* login = nullptr;
    for (TWLMainRankTableCell* cell : visibleCells()) {
        // Found by row type: the login cell has no user, so cellNamed cannot find it.
        if (cell->getRowType() == TWLMainRankTableCell::kRowLogin) {
            login = cell;
        }
    }
    ASSERT_NE(login, nullptr);
    // The login row shows its social-login node instead of the normal rank layout.
    EXPECT_TRUE(login->m_pNodeFacebookLoginCell->isVisible());
    EXPECT_FALSE(login->m_pNodeNormalCell->isVisible());
    EXPECT_TRUE(login->m_pMenuItemFacebookLogin->isEnabled());
    // The guest's way to the social network: the migration check.
    login->actionFacebookLogin(nullptr);
    EXPECT_EQ(stack(),
              (std::vector<int>{ScreenId::kLobby, VRKLibrary::ScreenId::kMigrationCheck, ScreenId::kNetworkWait}))
        << "the check waits on the network";
    // The check screen's event target is looked up so a migration state can be fed to it by hand.
    auto* check =
        screens->getTargetAs<VRKLibrary::MigrationCheckPopupEventTarget>(VRKLibrary::ScreenId::kMigrationCheck);
    ASSERT_NE(check, nullptr);
    check->onMigrationState(VRKLibrary::TWLGuestMigrationDataConnect::kStateStopped);  // the player gave up
    // Stopping the check takes both the check and the network wait off the stack, leaving the
    // lobby alone.
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby}; }));

    TWLMainRankTableCell* first = cellNamed("F1");
    ASSERT_NE(first, nullptr);
    // A touch on the name, away from the buttons.
    tap(first->m_pLabelName);
    frames(2);
    // Touching the name selects F1's user and switches the lobby to friend-detail mode.
    EXPECT_EQ(table->getSelectedUser(), first->getUser());
    EXPECT_EQ(lobby()->getContentMode(), TWLMainRankTable::kFriendDetailMode);

    // Mode 1 is set by hand so the test can check that a touch on the login row leaves it
    // unchanged.
    lobby()->setContentMode(1);
    table->onEnter();  // the board is shown again
    // The touch goes through the table's own cell-touched handler. It clears the selection and
    // keeps the lobby in mode 1.
    table->onTableCellTouched(table->getTableView(), login);
    frames(2);
    EXPECT_EQ(table->getSelectedUser(), nullptr);
    EXPECT_EQ(lobby()->getContentMode(), 1);
}

TEST_F(RankingTableTest, PullingTheListDownArmsTheHeaderAndReleasingRefreshesTheFriends) {
    scriptServer(20000, rankingTableFriendsFrom(5));  // the player on top: the list starts at its top
    logIn(kRankingTableSocial);
    TWLMainRankTable* table = showTable();
    ASSERT_NE(table, nullptr);
    VRKPullToRefreshTableHeader* header = table->getRefreshHeader();
    ASSERT_NE(header, nullptr);
    // The reload frees this header, and a new one may take its address.
    const unsigned int headerId = header->getObjectID();
    // The release threshold is 80% of the header height: 0.8 × 40.6 = 32.48.
    EXPECT_NEAR(header->getHeaderHeight(), 40.6f, 0.01f);
    EXPECT_NEAR(header->getReleaseThreshold(), 32.48f, 0.01f);
    EXPECT_STREQ(header->getStatusLabel()->getString(), "Pull down to refresh...");

    engine::extension::GETableView* view = table->getTableView();
    ListPull pull(view);
    // 20 points is below 32.48, so the header stays normal. 33 is past it and arms the header, and
    // dropping back to 10 disarms it.
    pull.to(20.0f);
    EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateNormal);
    pull.to(33.0f);
    EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateArmed);
    EXPECT_STREQ(header->getStatusLabel()->getString(), "Release to refresh...");
    pull.to(10.0f);
    EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateNormal);
    EXPECT_STREQ(header->getStatusLabel()->getString(), "Pull down to refresh...");
    pull.to(40.0f);
    // Counted just before the release, so the refresh's own friend-list request shows as an
    // increase.
    const std::size_t listsBefore = peer->requestsTo("member/friendList.vq").size();
    pull.finger.up();
    EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateLoading);
    EXPECT_STREQ(header->getStatusLabel()->getString(), "Loading...");
    // Loading adds a timer child under kTimerTag to the header.
    EXPECT_NE(header->getChildByTag(VRKPullToRefreshTableHeader::kTimerTag), nullptr);
    EXPECT_TRUE(table->isRefreshing());

    // While loading, a second pull changes nothing.
    table->onScrollViewTouchEnded(view);
    EXPECT_STREQ(header->getStatusLabel()->getString(), "Loading...");

    ASSERT_TRUE(
        waitUntil([this, listsBefore] { return peer->requestsTo("member/friendList.vq").size() > listsBefore; }));
    ASSERT_TRUE(waitUntil([] { return !TWLSocialManager::getInstance()->isFriendRequestPending(); }));
    frame();
    // The reload replaces the header, and the new one starts in the normal state.
    ASSERT_NE(table->getRefreshHeader(), nullptr);
    EXPECT_NE(table->getRefreshHeader()->getObjectID(), headerId) << "a fresh header after the reload";
    EXPECT_EQ(table->getRefreshHeader()->getState(), VRKPullToRefreshTableHeader::kStateNormal);
    // Five friends plus the player, with no login row for a social-network player, make 6 rows.
    EXPECT_EQ(table->getDataSource()->getRowCount(), 6u);
}

TEST_F(RankingTableTest, ARefreshBringsThePlayersOwnFiguresFromTheServerToo) {
    scriptServer(2000, rankingTableFriendsFrom(3));
    VRKLibrary::TWLSocialUser* me = logIn(kRankingTableSocial);
    TWLMainRankTable* table = showTable();
    ASSERT_NE(table, nullptr);
    frame();
    ASSERT_NE(lobby()->getStatBar(), nullptr);
    // Five lives are shown before the refresh, from the first script.
    ASSERT_EQ(lobby()->getStatBar()->getShownLives(), 5);
    // Meanwhile the account bought three lives on another device and scored there.
    scriptServer(12500, rankingTableFriendsFrom(3), 0, 8);
    // Called directly, as a release past the threshold would. It must ask for the player's record
    // as well as the friend list.
    table->onRefreshRequested();
    ASSERT_TRUE(waitUntil([me] { return me->isRecordLoaded() && me->getLifeCount() == 8; }))
        << "the player's record was not asked for again";
    EXPECT_EQ(me->getCurrentScore(), 12500);
    ASSERT_TRUE(waitUntil([] { return !TWLSocialManager::getInstance()->isFriendRequestPending(); }));
    frame();
    // The stat bar catches up on the next frame once the friend request is done.
    EXPECT_EQ(lobby()->getStatBar()->getShownLives(), 8);
}

TEST_F(RankingTableTest, ReleasingShortOfTheThresholdAsksForNothingAndAHorizontalViewGetsNoHeader) {
    scriptServer(20000, rankingTableFriendsFrom(5));
    logIn(kRankingTableSocial);
    TWLMainRankTable* table = showTable();
    ASSERT_NE(table, nullptr);
    engine::extension::GETableView* view = table->getTableView();
    const std::size_t listsBefore = peer->requestsTo("member/friendList.vq").size();
    ListPull pull(view);
    // 30 points stays under the 32.48 threshold, so letting go there only lets the list back.
    pull.to(30.0f);
    pull.finger.up();
    EXPECT_EQ(table->getRefreshHeader()->getState(), VRKPullToRefreshTableHeader::kStateNormal);
    // Thirty frames with requests settled give any stray refresh time to go out before the count
    // is compared.
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_EQ(peer->requestsTo("member/friendList.vq").size(), listsBefore);

    view->setDirection(engine::extension::kScrollViewDirectionHorizontal);
    // A horizontal view gets no header, and neither does a null view.
    EXPECT_EQ(VRKPullToRefreshTableHeader::create(view), nullptr);
    EXPECT_EQ(VRKPullToRefreshTableHeader::create(nullptr), nullptr);
    // The direction is set back so the table's view is left as it was shown.
    view->setDirection(engine::extension::kScrollViewDirectionVertical);
}

TEST_F(RankingTableTest, AReloadKeepsTheScrollUnlessABlockingScreenIsUp) {
    // Same 20-row layout as before: the player sits at index 7, whose offset is −525.
    scriptServer(3500, rankingTableFriendsFrom(19));
    logIn(kRankingTableSocial);
    TWLMainRankTable* table = showTable();
    ASSERT_NE(table, nullptr);
    engine::extension::GETableView* view = table->getTableView();
    // Scrolled by hand to −100, without animation.
    view->setContentOffset(engine::GEPoint(0, -100), false);
    table->reloadRanking();
    // With nothing blocking, a reload and 40 frames leave the hand-set offset in place.
    frames(40);
    EXPECT_NEAR(view->getContentOffset().y, -100.0f, 0.5f);

    open(ScreenId::kNetworkWait);  // the network wait blocks the screens below it
    // With the wait screen up, the reload goes to the player's row instead: −525 for 20 rows with
    // the player at index 7.
    table->reloadRanking();
    EXPECT_NEAR(view->getContentOffset().y, -525.0f, 0.5f) << "at once, not animated";
}

TEST_F(RankingTableTest, AWinnerRecordShowsItsRankNameScoreAndColour) {
    scriptServer(500, {});
    logIn(kRankingTableSocial);
    // The cell is made outside any table, set up from a record, added to the world layer for a
    // frame, and removed at the end.
    auto* cell = new TWLMainRankTableCell();
    cell->autorelease();
    // Every field is a string, numbers included; a "ranking" of 2 gives the silver badge.
    engine::GEDictionary* record = engine::GEDictionary::create();
    record->setObject(engine::GEString::create("2"), "ranking");
    record->setObject(engine::GEString::create("Winner"), "nick_name");
    record->setObject(engine::GEString::create("1234567"), "score");
    record->setObject(engine::GEString::create("12"), "lv");
    cell->setupFromWinnerRecord(record);
    lobby()->getLayer(VRKLibrary::VRKEventTarget::kWorldLayer)->addChild(cell);
    frame();
    EXPECT_TRUE(cell->m_pSpriteBadgeSilver->isVisible());
    EXPECT_FALSE(cell->m_pLabelRank->isVisible());
    // This winner row gets a light-blue background on a layer 244 points wide.
    EXPECT_EQ(cell->m_pLayerCellBackground->getColor(), (engine::Color3B{179, 224, 238}));
    EXPECT_FLOAT_EQ(cell->m_pLayerCellBackground->getContentSize().width, 244.0f);
    EXPECT_STREQ(cell->m_pLabelName->getString(), "Winner");
    // The score string 1234567 is reformatted with separators.
    EXPECT_STREQ(cell->m_pLabelScore->getString(), "1,234,567");
    EXPECT_STREQ(cell->m_pLabelLevel->getString(), "12");
    // This winner row offers neither a send nor a sent button.
    EXPECT_FALSE(cell->m_pMenuItemSend->isVisible());
    EXPECT_FALSE(cell->m_pMenuItemSent->isVisible());
    EXPECT_EQ(cell->getSendState(), TWLMainRankTableCell::kSendNone);
    cell->removeFromParent(true);
}

}  // namespace

namespace {

TEST_F(RankingTableTest, AFriendWithoutASocialNetworkIdGetsNoDialog) {
    // An empty platform code leaves Ann with no login data, so there is no social-network id to
    // send to.
    scriptServer(500, {{901, "Ann", 9000, ""}});
    logIn(kRankingTableSocial);
    socialNetworkLogIn();
    showTable();
    TWLMainRankTableCell* ann = cellNamed("Ann");
    ASSERT_NE(ann, nullptr);
    ASSERT_EQ(ann->getUser()->getLoginData(), nullptr);
    // Counted before the tap so only dialogs the press opens would change it.
    const std::size_t before = dialogsOpened();
    tap(ann->m_pMenuItemSend);
    // The friends' social-network ids are fetched first; Ann still has none after.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kNetworkWait}));
    // The send ends once the id lookup finds nothing for Ann.
    ASSERT_TRUE(waitUntil([ann] { return !ann->isSending(); }));
    frame();
    EXPECT_TRUE(ann->m_pMenuItemSend->isEnabled());
    // No dialog was opened, the button is usable again, and the wait screen is gone.
    EXPECT_EQ(dialogsOpened(), before);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
}

TEST_F(RankingTableTest, FinishingPutsTheListBackToItsTopUnlessAFingerOrAScrollMovedIt) {
    VRKPullToRefreshTableHeader* header = showTableWithAHeaderOfItsOwn();
    ASSERT_NE(header, nullptr);
    TWLMainRankTable* table = board->getRankTable();
    engine::extension::GETableView* view = table->getTableView();
    // The offset that puts the list's top at the view's top: view height less content height.
    // Offsets below it mean the list is pulled down.
    const float top = view->getViewSize().height - view->getContainer()->getContentSize().height;
    // Each round pulls 40 points, past the 32.48 threshold, and calls the release handler directly
    // because the view's delegate is cleared. An ASSERT inside this void lambda returns only from
    // the lambda.
    const auto pullAndRelease = [&](ListPull& pull) {
        pull.to(40.0f);
        header->onTableReleased(view);
        ASSERT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateLoading);
    };

    {
        ListPull pull(view);
        pullAndRelease(pull);
        frames(2);  // the pulled offset is held
        // The offset held while loading, read with the finger still down.
        const float held = view->getContentOffset().y;
        header->finishRefreshing();  // the finger still moves the list
        EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateNormal);
        EXPECT_STREQ(header->getStatusLabel()->getString(), "Pull down to refresh...");
        EXPECT_EQ(header->getChildByTag(VRKPullToRefreshTableHeader::kTimerTag), nullptr);
        // Finishing while a finger is on the list leaves the offset where the finger holds it.
        EXPECT_FLOAT_EQ(view->getContentOffset().y, held);
        // The touch is cancelled rather than lifted, and 60 frames let the list come to rest
        // before the next round.
        pull.finger.cancel();
    }
    frames(60);
    {
        ListPull pull(view);
        pullAndRelease(pull);
        frames(2);
        pull.finger.cancel();
        // Moved 25 points further into the list, away from the pulled offset, before finishing.
        view->setContentOffset(engine::GEPoint(0, top - 25.0f), false);
        header->finishRefreshing();  // scrolled away meanwhile: left where it is
        EXPECT_FLOAT_EQ(view->getContentOffset().y, top - 25.0f);
    }
    frames(60);
    {
        ListPull pull(view);
        pullAndRelease(pull);
        frames(2);
        pull.finger.cancel();
        // The current offset is set again without animation, so finishing finds the list still
        // pulled with no finger on it; it then animates back to the top within 30 frames.
        view->setContentOffset(view->getContentOffset(), false);
        header->finishRefreshing();
        frames(30);
        EXPECT_NEAR(view->getContentOffset().y, top, 0.5f) << "back to the top";
    }
    header->removeFromParent(true);
    // Restores the table as the view's delegate, undoing the helper's change.
    view->setDelegate(table);
}

// However the list came back short of the threshold under the finger (a
// glide, the game setting an offset), letting go there asks for nothing and
// the header no longer promises a refresh.
TEST_F(RankingTableTest, AReleaseShortOfTheThresholdDisarmsTheHeader) {
    VRKPullToRefreshTableHeader* header = showTableWithAHeaderOfItsOwn();
    ASSERT_NE(header, nullptr);
    TWLMainRankTable* table = board->getRankTable();
    engine::extension::GETableView* view = table->getTableView();
    const float top = view->getViewSize().height - view->getContainer()->getContentSize().height;
    const struct {
        const char* name;
        float at;  // the pull when it is let go
        int state;
        const char* text;
    } cases[] = {
        {"let go within the header", 20.0f, VRKPullToRefreshTableHeader::kStateNormal, "Pull down to refresh..."},
        {"let go at rest", 0.0f, VRKPullToRefreshTableHeader::kStateNormal, "Pull down to refresh..."},
        {"let go past the threshold", 40.0f, VRKPullToRefreshTableHeader::kStateLoading, "Loading..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListPull pull(view);
        // Every case first arms the header with a 40-point pull and a scroll event. It then moves
        // the list to the case's pull without the finger and releases.
        pull.to(40.0f);
        header->onTableScrolled(view);
        ASSERT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateArmed);
        ASSERT_STREQ(header->getStatusLabel()->getString(), "Release to refresh...");
        // top − at puts the list's top that many points below the view's top. 20 is under the
        // 32.48 threshold, 0 is at rest, and 40 is past it.
        view->setContentOffset(engine::GEPoint(0.0f, top - c.at), false);
        header->onTableReleased(view);
        EXPECT_EQ(header->getState(), c.state);
        EXPECT_STREQ(header->getStatusLabel()->getString(), c.text);
        pull.finger.cancel();
        // Only the loading case is finished, so the next case starts from normal.
        if (header->getState() == VRKPullToRefreshTableHeader::kStateLoading) {
            header->finishRefreshing();
        }
        frames(60);
    }
    header->removeFromParent(true);
    view->setDelegate(table);
}

}  // namespace

namespace {

// The player on top of a ranking with the given friends, in the lobby as it
// opens for a social-network player: its own board, the list at rest at its top.
class LobbyRankingTest : public RankingTableTest {
protected:
    TWLMainRankTable* lobbyRanking(int friends) {
        // A 20000 score puts the player above every friend, so the list rests at its top.
        scriptServer(20000, rankingTableFriendsFrom(friends));
        logIn(kRankingTableSocial);
        const std::size_t listsBefore = friendLists();
        show({ScreenId::kLobby});
        // The lobby asks for the player's record, whose answer asks for the
        // friend list again and reloads the ranking: all of that is over
        // before the test touches the list or counts what it asks for.
        EXPECT_TRUE(waitUntil([&] { return friendLists() > listsBefore && requestsSettled(); }));
        frames(40);  // the reloaded list scrolls to the player's row
        // The table is reached through the lobby's rank board. If either is missing, a failure is
        // recorded and nullptr is returned.
        TWLMainRankBackground* rank = lobby()->getRankBoard();
        EXPECT_NE(rank, nullptr);
        TWLMainRankTable* table = rank != nullptr ? rank->getRankTable() : nullptr;
        EXPECT_NE(table, nullptr);
        if (table != nullptr) {
            // The list must start with no pull, so each test's measurements start from rest.
            EXPECT_NEAR(VRKPullToRefreshTableHeader::pullDistance(table->getTableView()), 0.0f, 0.01f);
        }
        return table;
    }
    // A point just inside the top of the list, where a pull shows the header.
    static engine::GEPoint topOfList(engine::extension::GETableView* view) {
        const engine::GESize size = view->getViewSize();
        // Eight points below the view's top, in world coordinates, where pixelAtDesign samples the
        // colour.
        return view->convertToWorldSpace(engine::GEPoint(size.width / 2, size.height - 8.0f));
    }
    // Every friend-list request the peer has seen; tests compare counts taken before and after.
    std::size_t friendLists() const { return peer->requestsTo("member/friendList.vq").size(); }
};

struct TakenPull {
    int friends;
    float pull;
};
// Lets gtest print a parameter as "5 friends, pulled 40" in failure messages.
void PrintTo(const TakenPull& taken, std::ostream* out) {
    *out << taken.friends << " friends, pulled " << taken.pull;
}

class PullTakenAwayTest : public LobbyRankingTest, public ::testing::WithParamInterface<TakenPull> {};

// A pull taken away from the list (the window loses focus; a second finger
// opens the coin shop over the lobby, or the settings in the board's place)
// is no release: no friend list is asked for, the header shows its pull text
// again, and the list is back at rest when it is seen again.
TEST_P(PullTakenAwayTest, NothingIsRefreshedAndTheListIsBackAtRest) {
    TWLMainRankTable* table = lobbyRanking(GetParam().friends);
    ASSERT_NE(table, nullptr);
    engine::extension::GETableView* view = table->getTableView();
    TWLMainRankBackground* rank = lobby()->getRankBoard();
    const engine::GEPoint top = topOfList(view);
    // The pixel just inside the list's top at rest, compared again after each way to see that the
    // list is back.
    const enginetest::RGBA atRest = pixelAtDesign(top.x, top.y);

    struct Way {
        const char* name;
        std::function<void(ListPull&)> takeAway;
    };
    // Three ways to take the pull away, each run in turn on the same table.
    const Way ways[] = {
        {"the window loses focus", [](ListPull& pull) { pull.finger.cancel(); }},
        {"a second finger opens the coin shop",
         [this](ListPull& pull) {
             // A second finger, id 1, while the pulling finger stays down.
             enginetest::Finger other(1);
             const engine::GEPoint coins = middleOf(lobby()->getStatBar()->m_pMenuitemCoin);
             other.down(coins.x, coins.y);
             other.up();
             ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
             // The pulling finger is lifted only once the coin shop covers the lobby.
             pull.finger.up();
             screens->popTarget(screens->getTarget(ScreenId::kCoinShop));
             frame();
             ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
         }},
        {"a second finger opens the settings",
         [this, rank](ListPull& pull) {
             enginetest::Finger other(1);
             const engine::GEPoint gear = middleOf(rank->m_pMenuitemSetting);
             other.down(gear.x, gear.y);
             other.up();
             frames(30);  // the board turns away and leaves
             pull.finger.up();
             // The settings node takes the board's place as the lobby's current panel, and closing
             // it brings the board back.
             auto* settings = dynamic_cast<VRKLibrary::TWLSettingsNode*>(lobby()->getCurrentPanel());
             ASSERT_NE(settings, nullptr);
             tap(settings->m_pBoostCloseButton);
             frames(30);
             ASSERT_EQ(lobby()->getCurrentPanel(), static_cast<engine::GENode*>(rank));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::size_t listsBefore = friendLists();
        {
            ListPull pull(view);
            pull.to(GetParam().pull);
            VRKPullToRefreshTableHeader* header = table->getRefreshHeader();
            ASSERT_NE(header, nullptr);
            // 30 points stays below the 32.48 threshold and 40 passes it, so one instance checks
            // the pull text and the other the release text.
            const bool armed = GetParam().pull >= header->getReleaseThreshold();
            EXPECT_STREQ(header->getStatusLabel()->getString(),
                         armed ? "Release to refresh..." : "Pull down to refresh...");
            // The pixel must change, which shows the pull really moved the list before it is taken
            // away.
            ASSERT_FALSE(pixelAtDesign(top.x, top.y) == atRest) << "the pull shows above the list";
            way.takeAway(pull);
        }
        // Thirty settled frames, so a refresh would be counted if one had started.
        ASSERT_TRUE(framesThenSettled(30));
        EXPECT_EQ(friendLists(), listsBefore) << "no refresh went out";
        EXPECT_FALSE(table->isRefreshing());
        VRKPullToRefreshTableHeader* header = table->getRefreshHeader();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateNormal);
        EXPECT_STREQ(header->getStatusLabel()->getString(), "Pull down to refresh...");
        EXPECT_NEAR(VRKPullToRefreshTableHeader::pullDistance(view), 0.0f, 0.01f);
        EXPECT_EQ(pixelAtDesign(top.x, top.y), atRest);
    }
}

INSTANTIATE_TEST_SUITE_P(Rankings, PullTakenAwayTest,
                         ::testing::Values(TakenPull{1, 30.0f}, TakenPull{5, 40.0f}),
                         [](const ::testing::TestParamInfo<TakenPull>& info) {
                             // The row count is the friends plus the player: {1, 30} reads
                             // 2RowsPulled30 and {5, 40} reads 6RowsPulled40.
                             return std::to_string(info.param.friends + 1) + "RowsPulled" +
                                    std::to_string(static_cast<int>(info.param.pull));
                         });

// A pull taken away and grabbed again while the list glides back: the finger
// holds the list where it finds it, what the header shows when the finger is
// lifted is what happens, and at rest the header shows its pull text.
TEST_F(LobbyRankingTest, APullGrabbedAgainAsItGlidesBackDoesWhatTheHeaderSaid) {
    TWLMainRankTable* table = lobbyRanking(5);
    ASSERT_NE(table, nullptr);
    engine::extension::GETableView* view = table->getTableView();
    // The furthest the list can be pulled: the view's height times the scroll view's inset ratio.
    const float pullLimit = view->getViewSize().height * engine::extension::GEScrollView::kInsetRatio;
    // The list is regrabbed after 0 to 8 frames of gliding back, each time with a 2-point move
    // either way: 18 runs.
    for (int glided = 0; glided <= 8; ++glided) {
        for (const float move : {-2.0f, 2.0f}) {
            SCOPED_TRACE("grabbed after " + std::to_string(glided) + " frames, moved " + std::to_string(move));
            const std::size_t listsBefore = friendLists();
            {
                ListPull pull(view);
                pull.to(40.0f);
                // Cancelled, not lifted: the pull is taken away and the list glides back.
                pull.finger.cancel();
            }
            frames(glided);
            bool armed = false;
            {
                ListPull again(view);
                const float caught = again.pulled();
                again.by(move);
                // The regrabbed list follows the move one to one from where it was caught, but no
                // further than the pull limit.
                const float held = std::min(caught + move, pullLimit);
                EXPECT_NEAR(again.pulled(), held, 0.01f);
                frames(10);  // the finger rests a moment before it is lifted
                EXPECT_NEAR(again.pulled(), held, 0.01f) << "the list follows the finger alone";
                VRKPullToRefreshTableHeader* header = table->getRefreshHeader();
                ASSERT_NE(header, nullptr);
                // What the header says at this moment decides the expectation: if it is armed,
                // exactly one refresh must follow the lift.
                armed = std::string(header->getStatusLabel()->getString()) == "Release to refresh...";
                again.finger.up();
            }
            ASSERT_TRUE(framesThenSettled(60));
            EXPECT_EQ(friendLists(), listsBefore + (armed ? 1 : 0)) << "a refresh exactly when it said so";
            EXPECT_FALSE(table->isRefreshing());
            VRKPullToRefreshTableHeader* header = table->getRefreshHeader();
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateNormal);
            EXPECT_STREQ(header->getStatusLabel()->getString(), "Pull down to refresh...");
            if (!armed) {
                // Flung into the list or back at its top, not pulled.
                EXPECT_LE(VRKPullToRefreshTableHeader::pullDistance(view), 0.01f);
            }
        }
    }
}

// On a list shorter than its view, a shaky tap moves the list with the
// finger and no further: it arms nothing, and its release asks for nothing.
TEST_F(LobbyRankingTest, APointsMoveOnAShortRankingMovesItAPointAndRefreshesNothing) {
    TWLMainRankTable* table = lobbyRanking(1);
    ASSERT_NE(table, nullptr);
    // One friend and the player, with no login row, make two rows, shorter than the view.
    ASSERT_EQ(table->getDataSource()->getRowCount(), 2u);
    engine::extension::GETableView* view = table->getTableView();
    const std::size_t listsBefore = friendLists();
    ListPull pull(view);
    // A one-point move pulls exactly one point and leaves the header in its normal state.
    pull.by(1.0f);
    EXPECT_NEAR(pull.pulled(), 1.0f, 0.01f);
    VRKPullToRefreshTableHeader* header = table->getRefreshHeader();
    ASSERT_NE(header, nullptr);
    // Kept to check afterwards that no refresh replaced the header.
    const unsigned int headerId = header->getObjectID();
    EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateNormal);
    EXPECT_STREQ(header->getStatusLabel()->getString(), "Pull down to refresh...");
    pull.by(9.0f);
    EXPECT_NEAR(pull.pulled(), 10.0f, 0.01f) << "the drag goes on from there";
    // Lifted at 10 points, under the threshold.
    pull.finger.up();
    ASSERT_TRUE(framesThenSettled(30));
    EXPECT_EQ(friendLists(), listsBefore);
    // A refresh would have put a new header in its place.
    ASSERT_NE(table->getRefreshHeader(), nullptr);
    ASSERT_EQ(table->getRefreshHeader()->getObjectID(), headerId);
    EXPECT_EQ(header->getState(), VRKPullToRefreshTableHeader::kStateNormal);
    // Released, the list comes back to rest.
    EXPECT_NEAR(pull.pulled(), 0.0f, 0.01f);
}

}  // namespace
