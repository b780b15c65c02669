/*
 * Checks the lobby's ranking board, its login panel and the offline panel through the
 * RankingFixture helpers. Each test first scripts the fake server's answers with scriptServer,
 * then logs the player in (logIn waits for the scripted friend list), sets the server clock, and
 * places a board with putBoard or useLobbyBoard. It then advances frames or calls the board's
 * handlers directly and checks labels, visibility, the lobby's content mode, the screen stack,
 * opened URLs and drawn pixels. The test fixture adds an offline panel that it retains and
 * releases, and the free helpers build friend lists, feed a version document and read the
 * countdown labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/screens/RankingFixture.h"
#include "tests/engine/platform/linux/ScopedViewSize.h"
#include "engine/extensions/GETableView.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/MessageBoxModal.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/SystemUrlOpener.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/TWLLoadingDataConnect.h"
#include "game/screens/TWLMainOfflineModeNode.h"
#include "game/screens/TWLMainRankLogin.h"
#include "game/screens/TWLMainRankTable.h"
#include "game/screens/TWLMainRankTableCell.h"
#include "game/screens/TWLMainRankTableDataSource.h"
#include "game/screens/VRKMenuitemImage.h"

using ranktest::FriendRecord;
using ranktest::kNow;
using VRKLibrary::ScreenId;
using VRKLibrary::TWLLoadingDataConnect;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::VRKSocialLoginData;

namespace {

// Only kSocial makes the fixture's logIn give the player Facebook login data; any other value
// leaves the guest login it starts with.
constexpr int kGuest = VRKSocialLoginData::kLoginTypeGuest;
constexpr int kSocial = VRKSocialLoginData::kLoginTypeFacebook;

// Gives members 901 upwards with falling scores, 3000 apart: three friends score 90000, 87000 and
// 84000. The player is member 900 in scriptServer, so the numbers never clash.
std::vector<FriendRecord> friendsFrom(int count) {
    std::vector<FriendRecord> friends;
    for (int i = 0; i < count; ++i) {
        friends.push_back({901 + i, "Friend " + std::to_string(i + 1), 90000 - 3000 * i});
    }
    return friends;
}

// The version document of a newer game, with its update address.
void requireUpdate(const std::string& link) {
    engine::GEDictionary* version = engine::GEDictionary::create();
    version->setObject(engine::GEString::create("9.0"), "mainVersion");
    version->setObject(engine::GEString::create(link), "itunesLink");
    // The parsed version stays in the notice server manager's singleton, so later update checks in
    // the same test see this link.
    VRKLibrary::TWLNoticeServerManager::getInstance()->parseVersion(version);
}

// The four labels in the order day, hour, minute, second, so one vector comparison checks the
// whole row.
std::vector<std::string> countdown(TWLMainRankBackground* board) {
    return {board->m_pGELabelDay->getString(), board->m_pGELabelHour->getString(),
            board->m_pGELabelMinute->getString(), board->m_pGELabelSec->getString()};
}

std::size_t dialogsOpened() {
    std::size_t count = 0;
    for (const auto& call : VRKLibrary::LocalSocialNetwork::getInstance()->calls()) {
        count += call.traffic == VRKLibrary::LocalSocialNetwork::Traffic::Dialog ? 1 : 0;
    }
    return count;
}

class RankingBoardTest : public ranktest::RankingFixture {
protected:
    // The offline panel leaves before the base fixture tears the screens down, and the opener's
    // record is cleared so no opened URL carries into the next test.
    void TearDown() override {
        if (offline != nullptr) {
            offline->removeFromParent(true);
            offline->release();
            offline = nullptr;
        }
        SystemUrlOpener::sharedOpener()->clearRecords();
        RankingFixture::TearDown();
    }

    // Expects offline to be null, as the offline-panel test ensures by releasing it first. The
    // retain keeps the test's pointer valid until TearDown, and the frame lets the panel enter the
    // scene and lay out.
    TWLMainOfflineModeNode* putOfflinePanel() {
        offline = TWLMainOfflineModeNode::create();
        offline->retain();
        lobby()->getLayer(VRKLibrary::VRKEventTarget::kWorldLayer)->addChild(offline);
        frame();
        return offline;
    }

    TWLMainOfflineModeNode* offline = nullptr;
};

TEST_F(RankingBoardTest, TheCountdownShowsDaysHoursMinutesAndSecondsLeftAndNothingBeyondAWeek) {
    scriptServer(100, {});
    logIn(kSocial);
    // setClock stores the reset one second early, so 3 d 4 h 5 min 5.9 s remain, and the board
    // must show them as 3, 4, 5, 6.
    setClock(kNow, kNow + 3 * 86400.0 + 4 * 3600.0 + 5 * 60.0 + 6.9);
    putBoard();
    frame();
    EXPECT_EQ(countdown(board), (std::vector<std::string>{"3", "4", "5", "6"}));

    // Eight days is past a week, so every label must read zero.
    setClock(kNow, kNow + 8 * 86400.0);
    frame();
    EXPECT_EQ(countdown(board), (std::vector<std::string>{"0", "0", "0", "0"}));
}

// The countdown's row is laid out when one of its numbers changes, and
// only then: laid out again every frame, its parts crept by rounding (a
// unit went to and fro by a float's last bit), and every frame of the lobby
// counted as changed where it showed nothing new.
TEST_F(RankingBoardTest, TheCountdownRowIsLaidOutWhenANumberChangesAndOnlyThen) {
    scriptServer(100, {});
    logIn(kSocial);
    // With the stored reset one second early, 52.5 s remain, so the next change of number is half
    // a second away.
    setClock(kNow, kNow + 2 * 86400.0 + 15 * 3600.0 + 59 * 60.0 + 53.5);
    putBoard();
    frame();
    const std::vector<std::string> shown = countdown(board);
    // Moved by hand, the seconds stay where they were put while no number changes.
    engine::GENode* seconds = board->m_pGELabelSec;
    // Kept as an exact float, because the later check requires the re-layout to put the seconds
    // back bit for bit, not nearly.
    const float laidOut = seconds->getPosition().x;
    const engine::GEPoint nudged(laidOut + 5.0f, seconds->getPosition().y);
    seconds->setPosition(nudged);
    // These ten frames must stay within one second; the assertion below checks this rather than
    // assuming a frame length.
    frames(10);
    ASSERT_EQ(countdown(board), shown) << "a number changed: the case tests nothing";
    EXPECT_EQ(seconds->getPosition().x, nudged.x);
    // The next second lays the row out again: the seconds follow the minutes' unit as before.
    frames(30);
    EXPECT_NE(countdown(board), shown);
    EXPECT_EQ(seconds->getPosition().x, laidOut);
}

TEST_F(RankingBoardTest, ABoardsFirstFrameShowsTheTimeLeftAndWhatIsKnownOfTheNetwork) {
    scriptServer(100, {});
    VRKLibrary::TWLSocialUser* me = logIn(kSocial);
    // A port nobody listens on.
    setVideoSettings("reachability_host = 127.0.0.1:1\n");
    putBoard();
    // Waits for the reachability check to report the host down; every board built below must
    // already know this on its first drawing.
    ASSERT_TRUE(waitUntil([this] { return board->m_pSpriteNetworkOff->isVisible(); }));
    struct Case {
        const char* name;
        bool offline;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the server's reset, a week less a second away", false, {"6", "23", "59", "59"}},
        // Tuesday 14 November 2023, 22:13:20 UTC: the week ends on Monday 20 November.
        {"an offline player's Monday midnight", true, {"5", "1", "46", "40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Offline login data makes the board take its end of week from the clock's Monday midnight
        // instead of the server's reset.
        if (c.offline) {
            auto login = std::make_unique<VRKLibrary::VRKOfflineLoginData>();
            login->setOwnAccount(true);
            me->setLoginData(std::move(login));
        }
        // Set again for each case, so each new board reads the same time on entering.
        setClock(kNow, kNow + 7 * 86400.0 - 1.0);
        // The lobby built again: the old board leaves, a new one enters; no
        // frame, no clock tick comes between its entering and its first drawing.
        board->removeFromParent(true);
        board->release();
        board = TWLMainRankBackground::create();
        board->retain();
        lobby()->getLayer(VRKLibrary::VRKEventTarget::kWorldLayer)->addChild(board);
        // Checked right after addChild with no frame in between, so the labels must be filled when
        // the board enters.
        EXPECT_EQ(countdown(board), c.shown);
        // The earlier unreachable result must outlast the removed board and reach the new one.
        EXPECT_TRUE(board->m_pSpriteNetworkOff->isVisible()) << "the host was found unreachable before";
        EXPECT_FALSE(board->m_pSpriteNetworkOn->isVisible());
    }
}

TEST_F(RankingBoardTest, TheResetPassingOpensTheWeeklyResultForASocialNetworkPlayerOnly) {
    scriptServer(100, {});
    VRKLibrary::TWLSocialUser* me = logIn(kGuest);
    // Stored one second early, this reset lies 0.98 s before now: it has already passed when the
    // board first ticks.
    setClock(kNow, kNow + 0.02);
    // The fixture marks this board as not its own, so TearDown releases it without removing it
    // from the lobby.
    ASSERT_NE(useLobbyBoard(), nullptr);
    frames(3);
    EXPECT_EQ(lobby()->getContentMode(), VRKLibrary::LobbyEventTarget::kModeLogin) << "a guest keeps the board";
    EXPECT_EQ(countdown(board), (std::vector<std::string>{"0", "0", "0", "0"}));

    // The same player turns into a social network player, which makes the passed reset eligible to
    // open the weekly result.
    auto login = std::make_unique<VRKLibrary::VRKFacebookLoginData>();
    login->setOwnAccount(true);
    me->setLoginData(std::move(login));
    board->onLoginStarted();  // a log-in running: not now
    // The reset is made to pass again while the log-in is flagged as running.
    setClock(kNow, kNow + 0.02);
    frames(3);
    EXPECT_EQ(lobby()->getContentMode(), VRKLibrary::LobbyEventTarget::kModeLogin);
    // Once the log-in ends, a single frame is enough to open the weekly result.
    board->onLoginFinished();
    frames(1);
    EXPECT_EQ(lobby()->getContentMode(), TWLMainRankBackground::kWeeklyResultMode);
}

TEST_F(RankingBoardTest, TheMailBadgeShowsASocialNetworkPlayersMailOnly) {
    struct Case {
        int loginType;
        int mails;
        bool shown;
    };
    for (const Case& c : {Case{kSocial, 3, true}, Case{kSocial, 0, false}, Case{kGuest, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.loginType) + " with " + std::to_string(c.mails));
        // A fresh social manager for each case, so each case's mail count comes from its own
        // scripted answer.
        TWLSocialManager::purgeInstance();
        scriptServer(100, {}, c.mails);
        logIn(c.loginType);
        // One board serves all three cases; later cases check the same board after a new log-in.
        if (board == nullptr) {
            putBoard();
        }
        frame();
        EXPECT_EQ(board->m_pGELabelNumOfMail->isVisible(), c.shown);
        EXPECT_EQ(board->m_pMenuitemMailTag->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_STREQ(board->m_pGELabelNumOfMail->getString(), "3");
        }
    }
}

TEST_F(RankingBoardTest, TheNetworkSpritesFollowTheReachabilityOfTheGameHost) {
    scriptServer(100, {});
    logIn(kSocial);
    // A port nobody listens on.
    setVideoSettings("reachability_host = 127.0.0.1:1\n");
    putBoard();
    EXPECT_FALSE(board->m_pSpriteNetworkIng->isVisible()) << "only until the first answer";
    ASSERT_TRUE(waitUntil([this] { return board->m_pSpriteNetworkOff->isVisible(); }));
    EXPECT_FALSE(board->m_pSpriteNetworkOn->isVisible());

    // The same on the offline panel, and when the host answers again.
    putOfflinePanel();
    EXPECT_FALSE(offline->m_pSpriteNetworkIng->isVisible());
    // Called directly in place of a real answer from the host, on the panel and then on the board.
    offline->onReachabilityChanged(true);
    EXPECT_TRUE(offline->m_pSpriteNetworkOn->isVisible());
    EXPECT_FALSE(offline->m_pSpriteNetworkOff->isVisible());
    board->onReachabilityChanged(true);
    EXPECT_TRUE(board->m_pSpriteNetworkOn->isVisible());
    EXPECT_FALSE(board->m_pSpriteNetworkOff->isVisible());
}

TEST_F(RankingBoardTest, TheButtonsFollowThePanelAndTheLoginKind) {
    scriptServer(100, friendsFrom(2));
    VRKLibrary::TWLSocialUser* me = logIn(kSocial);
    putBoard();
    // Called before any table exists, so this call creates the table.
    board->showRankTable();
    EXPECT_NE(board->getRankTable(), nullptr);
    EXPECT_TRUE(board->m_pMenuitemNetwork->isEnabled());
    for (engine::GENode* node : std::vector<engine::GENode*>{board->m_pMenuitemInvite, board->m_pMenuitemMailBox,
                                                             board->m_pSpWeeklyTournament, board->m_pGuideTime}) {
        EXPECT_TRUE(node->isVisible());
    }
    EXPECT_FALSE(board->m_pSpBanner->isVisible());

    board->showLoginPanel();
    EXPECT_NE(board->getLoginPanel(), nullptr);
    EXPECT_EQ(board->getLoginPanel()->getParent(), board->m_pGuideBoard);
    // Showing the login panel detaches the table but keeps it, so showing the table again can
    // reuse it.
    EXPECT_EQ(board->getRankTable()->getParent(), nullptr) << "kept, not shown";
    EXPECT_FALSE(board->m_pMenuitemNetwork->isEnabled());
    EXPECT_FALSE(board->m_pMenuitemInvite->isVisible());
    EXPECT_FALSE(board->m_pMenuitemMailBox->isVisible());

    // A guest view of the same table: social buttons, tournament and time hide, and the banner
    // shows.
    auto guest = std::make_unique<VRKLibrary::VRKGuestLoginData>();
    guest->setOwnAccount(true);
    me->setLoginData(std::move(guest));
    engine::extension::TWLMainRankTable* table = board->getRankTable();
    board->showRankTable();
    EXPECT_EQ(board->getRankTable(), table) << "the same table again";
    EXPECT_FALSE(board->m_pMenuitemInvite->isVisible());
    EXPECT_FALSE(board->m_pSpWeeklyTournament->isVisible());
    EXPECT_FALSE(board->m_pGuideTime->isVisible());
    EXPECT_TRUE(board->m_pSpBanner->isVisible());
}

TEST_F(RankingBoardTest, SettingsMailboxAndInviteButtons) {
    scriptServer(100, friendsFrom(1));
    logIn(kSocial);
    socialNetworkLogIn();
    putBoard();
    board->showRankTable();
    frame();
    // Read and dropped so that the later count covers just the two taps.
    effectsPlayed();
    tap(board->m_pMenuitemSetting);
    EXPECT_EQ(lobby()->getContentMode(), TWLMainRankBackground::kSettingsMode);
    tap(board->m_pMenuitemMailBox);
    EXPECT_EQ(lobby()->getContentMode(), TWLMainRankBackground::kMailBoxMode);
    EXPECT_EQ(effectsPlayed(), 2);

    // No mailbox while a friend list is awaited.
    lobby()->setContentMode(1);
    // Calls actionMailBox directly with a null sender while a friend list is pending; the mode
    // must not change.
    TWLSocialManager::getInstance()->setFriendRequestPending(true);
    board->actionMailBox(nullptr);
    EXPECT_EQ(lobby()->getContentMode(), 1);
    // Cleared before the invite tap so the pending flag plays no part in it.
    TWLSocialManager::getInstance()->clearFriendRequestPending();

    const std::size_t before = dialogsOpened();
    tap(board->m_pMenuitemInvite);
    EXPECT_EQ(dialogsOpened(), before + 1) << "the invite dialog";
}

// A bottom-bar button held while a popup comes over the lobby, opened by
// another finger or by a server's answer, is let go with it: once the popup
// is closed the bar looks as before and every button works at the first tap,
// the mailbox's still before the ranking table it overlaps.
TEST_F(RankingBoardTest, AButtonHeldWhileAPopupComesIsLetGoAndTheBarWorksAfterIt) {
    scriptServer(100, friendsFrom(8));
    logIn(kSocial);
    socialNetworkLogIn();
    // Maps the node's local corners (0, 0) and (width, height) to world space and takes their
    // difference as the size; this holds while the node is not rotated.
    auto worldRect = [](engine::GENode* node, const engine::GESize& size) {
        const engine::GEPoint low = node->convertToWorldSpace(engine::GEPoint(0, 0));
        const engine::GEPoint high = node->convertToWorldSpace(engine::GEPoint(size.width, size.height));
        return engine::GERect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    for (const bool byAnotherFinger : {true, false}) {
        SCOPED_TRACE(byAnotherFinger ? "opened by another finger" : "opened by a server's answer");
        // Each pass shows the lobby anew, so the second pass starts from a fresh bar.
        show({ScreenId::kLobby});
        frames(5);
        VRKLibrary::LobbyEventTarget* lobbyScreen = lobby();
        TWLMainRankBackground* rank = lobbyScreen->getRankBoard();
        ASSERT_NE(rank, nullptr);
        ASSERT_NE(rank->getRankTable(), nullptr);
        const engine::GEPoint gear = middleOf(rank->m_pMenuitemSetting);
        const engine::GEPoint coins = middleOf(lobbyScreen->getStatBar()->m_pMenuitemCoin);
        // A point where the mailbox button lies over the ranking table.
        const engine::GERect mailBox = worldRect(rank->m_pMenuitemMailBox, rank->m_pMenuitemMailBox->getContentSize());
        engine::extension::GETableView* tableView = rank->getRankTable()->getTableView();
        const engine::GERect table = worldRect(tableView, tableView->getViewSize());
        // The larger of the two lower-left corners, moved one point inward, lies inside both
        // rectangles whenever they overlap; the assertion below checks that it does.
        const engine::GEPoint overlap(std::max(mailBox.getMinX(), table.getMinX()) + 1.0f,
                                      std::max(mailBox.getMinY(), table.getMinY()) + 1.0f);
        ASSERT_TRUE(mailBox.containsPoint(overlap) && table.containsPoint(overlap)) << "the button lies over the table";

        // The colour at the gear before any touch, compared later to tell pressed from unpressed
        // drawing.
        const enginetest::RGBA unpressed = pixelAtDesign(gear.x, gear.y);
        enginetest::Finger held(0);
        held.down(gear.x, gear.y);
        ASSERT_FALSE(pixelAtDesign(gear.x, gear.y) == unpressed) << "drawn pressed while held";
        if (byAnotherFinger) {
            enginetest::Finger other(1);
            // A tap on the stat bar's coin button, which must open the coin shop over the lobby
            // while the first finger is still down.
            other.down(coins.x, coins.y);
            other.up();
        } else {
            // Pushes the shop the way a server's answer would, with no touch involved.
            open(ScreenId::kCoinShop);
        }
        ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCoinShop}));
        // The held finger lifts only while the popup covers the lobby, then the popup is closed.
        held.up();
        screens->popTarget(screens->getTarget(ScreenId::kCoinShop));
        frame();
        ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
        // Lifting over the gear after the popup must not have opened the settings.
        EXPECT_EQ(lobbyScreen->getContentMode(), VRKLibrary::LobbyEventTarget::kModeRanking) << "nothing activated";
        EXPECT_TRUE(pixelAtDesign(gear.x, gear.y) == unpressed) << "drawn unpressed again";

        // The first tap after the popup must reach the mailbox button, not the table below it.
        tapAt(overlap);
        EXPECT_EQ(lobbyScreen->getContentMode(), TWLMainRankBackground::kMailBoxMode);
        tap(rank->m_pMenuitemSetting);
        EXPECT_EQ(lobbyScreen->getContentMode(), TWLMainRankBackground::kSettingsMode);
    }
}

TEST_F(RankingBoardTest, AFriendListAnswerTakesTheNetworkWaitDownAndShowsTheWeeklyResult) {
    scriptServer(100, friendsFrom(1));
    logIn(kSocial);
    putBoard();
    open(VRKLibrary::ScreenId::kNetworkWait);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, VRKLibrary::ScreenId::kNetworkWait}));
    // The board is the only listener handed over with the refresh; when the answer comes it must
    // pop the network wait and open the weekly result.
    auto listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    listeners->push_back(board);
    ASSERT_TRUE(TWLSocialManager::getInstance()->refreshFriends(0, std::move(listeners)));
    ASSERT_TRUE(waitUntil([] { return !TWLSocialManager::getInstance()->isFriendRequestPending(); }));
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby}));
    EXPECT_EQ(lobby()->getContentMode(), TWLMainRankBackground::kWeeklyResultMode);
}

TEST_F(RankingBoardTest, TheLoginPanelShowsThePlayersRowAndDrivesTheLogInFromTheLobby) {
    scriptServer(12345, {});
    logIn(kGuest);
    putBoard();
    board->showLoginPanel();
    frame();
    TWLMainRankLogin* panel = board->getLoginPanel();
    ASSERT_NE(panel->m_pGELabelScore, nullptr);
    // The score is shown with a thousands separator.
    EXPECT_STREQ(panel->m_pGELabelScore->getString(), "12,345");
    ASSERT_NE(panel->m_pGuidePrevLoginStat, nullptr);
    ASSERT_NE(panel->m_pGuidePrevLoginStat->getChildren(), nullptr);
    ASSERT_EQ(panel->m_pGuidePrevLoginStat->getChildren()->count(), 1u);
    auto* row = dynamic_cast<TWLMainRankTableCell*>(
        static_cast<engine::GENode*>(panel->m_pGuidePrevLoginStat->getChildren()->objectAtIndex(0)));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getUser()->isMe());
    // The player's own row on the login panel has no rank, so its rank label is hidden, and it is
    // drawn in the player's yellow.
    EXPECT_EQ(row->getRank(), 0);
    EXPECT_FALSE(row->m_pLabelRank->isVisible());
    EXPECT_EQ(row->m_pLayerCellBackground->getColor(), (engine::Color3B{255, 235, 95}));

    // Starting the log-in hides the panel's layout, adds the wait timer, marks the board as
    // logging in and disables the settings button.
    panel->actionLogin(nullptr);
    EXPECT_NE(panel->getConnect(), nullptr);
    EXPECT_FALSE(panel->getLayoutRoot()->isVisible());
    EXPECT_NE(panel->getChildByTag(123), nullptr) << "the wait timer";
    EXPECT_TRUE(board->isLoggingIn());
    EXPECT_FALSE(board->m_pMenuitemSetting->isEnabled());
    panel->m_connect.reset();  // the codes come from the test from here on

    // A failure undoes each of those steps.
    panel->onLoadingStep(TWLLoadingDataConnect::kResultFailed);
    EXPECT_TRUE(panel->getLayoutRoot()->isVisible());
    EXPECT_EQ(panel->getChildByTag(123), nullptr);
    EXPECT_FALSE(board->isLoggingIn());
    EXPECT_TRUE(board->m_pMenuitemSetting->isEnabled());
    EXPECT_EQ(lobby()->getContentMode(), VRKLibrary::LobbyEventTarget::kModeLogin) << "a failed log-in keeps the login panel";

    requireUpdate("https://example.com/app");
    // With a newer version parsed, the server-state result opens the update notice over the lobby.
    panel->onLoadingStep(TWLLoadingDataConnect::kResultServerState);
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kUpdateNotice})) << "the update popup";

    panel->actionLogin(nullptr);
    panel->m_connect.reset();
    const int checks = lobby()->getArrivalCheckCount();
    // Success removes the timer, ends the log-in, switches the lobby's mode and runs its arrival
    // check once more.
    panel->onLoadingStep(TWLLoadingDataConnect::kResultDone);
    EXPECT_EQ(panel->getChildByTag(123), nullptr);
    EXPECT_FALSE(board->isLoggingIn());
    EXPECT_EQ(lobby()->getContentMode(), 1);
    EXPECT_EQ(lobby()->getArrivalCheckCount(), checks + 1);
}

// With no game server set a log-in changes nothing: the player meets the same
// lobby again, with a message box over it that says why.
TEST_F(RankingBoardTest, ALogInWithoutAGameServerSaysWhyOverTheLobby) {
    scriptServer(0, {});
    logIn(kGuest);
    // The settings are rewritten with an empty first value, which leaves the game server unset.
    writeSettings("", extraSettings());
    // A short tick lets the fake server end the attempt quickly.
    VRKLibrary::FakeServer::setTickInterval(std::chrono::milliseconds(20));
    putBoard();
    board->showLoginPanel();
    frame();
    // The message box is drawn in the scene, so its panel pixel can be compared with the one
    // sampled before.
    engine::GESetMessageBoxPresenter(&VRKLibrary::MessageBoxModal::present);
    const enginetest::RGBA before = messageBoxPanelPixel();
    TWLMainRankLogin* panel = board->getLoginPanel();
    panel->actionLogin(nullptr);
    ASSERT_TRUE(waitUntil([panel] { return panel->getLayoutRoot()->isVisible(); })) << "the log-in ended";
    expectMessageBox(TWLLoadingDataConnect::kNoServerTitle, TWLLoadingDataConnect::kNoServerMessage, before);
    EXPECT_EQ(lobby()->getContentMode(), VRKLibrary::LobbyEventTarget::kModeLogin);
    // The failed attempt leaves the player with offline login data.
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
}

TEST_F(RankingBoardTest, TheUpdateFaceOpensOnlyAWebAddressAndStartsNoLogIn) {
    // No logIn here, so the panel has no player.
    scriptServer(0, {});
    requireUpdate("https://example.com/runner");
    putBoard();
    board->showLoginPanel();
    frame();
    TWLMainRankLogin* panel = board->getLoginPanel();
    EXPECT_STREQ(panel->m_pGELabelScore->getString(), "0") << "no player yet";
    effectsPlayed();
    panel->actionUpdate(nullptr);
    // Exactly one URL is opened, the link as given; no connection starts and no effect plays.
    EXPECT_EQ(SystemUrlOpener::sharedOpener()->openedUrls(), (std::vector<std::string>{"https://example.com/runner"}));
    EXPECT_EQ(panel->getConnect(), nullptr);
    EXPECT_EQ(effectsPlayed(), 0);

    // A link that is no web address is refused (and never reaches a shell).
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/x; rm -rf ~", ""}) {
        // Cleared for each link so that a link opened in one case cannot hide a refusal in the
        // next.
        SystemUrlOpener::sharedOpener()->clearRecords();
        requireUpdate(link);
        panel->actionUpdate(nullptr);
        EXPECT_TRUE(SystemUrlOpener::sharedOpener()->openedUrls().empty()) << link;
    }
}

TEST_F(RankingBoardTest, TheOfflinePanelLogsInFromTheLobbyAndOpensTheSettings) {
    scriptServer(4321, {});
    putOfflinePanel();
    EXPECT_STREQ(offline->m_pLabelScore->getString(), "0") << "no player";
    // Released so that putOfflinePanel can build a new panel once the player exists.
    offline->removeFromParent(true);
    offline->release();
    offline = nullptr;

    logIn(kGuest);
    putOfflinePanel();
    EXPECT_STREQ(offline->m_pLabelScore->getString(), "4,321");
    effectsPlayed();
    // The tap plays one effect, starts the connection, disables the button and adds the wait
    // timer.
    tap(offline->m_pMenuitemLogin);
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_NE(offline->getConnect(), nullptr);
    EXPECT_FALSE(offline->m_pMenuitemLogin->isEnabled());
    EXPECT_NE(offline->getChildByTag(123), nullptr);
    // A second press is refused: the button is off.
    tap(offline->m_pMenuitemLogin);
    EXPECT_EQ(effectsPlayed(), 0);
    offline->m_connect.reset();

    // A failure re-enables the button and removes the timer; the success that follows switches the
    // lobby to the ranking mode.
    offline->onLoadingStep(TWLLoadingDataConnect::kResultFailed);
    EXPECT_TRUE(offline->m_pMenuitemLogin->isEnabled());
    EXPECT_EQ(offline->getChildByTag(123), nullptr);
    offline->onLoadingStep(TWLLoadingDataConnect::kResultDone);
    EXPECT_EQ(lobby()->getContentMode(), TWLMainOfflineModeNode::kRankingMode);
    offline->actionSetting(nullptr);
    EXPECT_EQ(lobby()->getContentMode(), TWLMainOfflineModeNode::kSettingsMode);
}

// The board with twenty friends as the lobby shows it on a 568 x 320 screen,
// scrolled to the player's row.
TEST_F(RankingBoardTest, AScreenshotOfTheBoardWithTwentyFriendsShowsThePlayersRow) {
    constexpr float kWidth = 568;
    constexpr float kHeight = 320;
    // Resizes the view for this test's scope; the lobby is shown after the resize so it is laid
    // out for 568 x 320.
    const enginetest::ScopedViewSize phone(view, kWidth, kHeight);
    ASSERT_TRUE(phone.laidOut());
    show({ScreenId::kLobby});

    std::vector<FriendRecord> friends = friendsFrom(20);
    friends[12].platform = "D";  // dummy friends show their portraits
    friends[15].platform = "N";
    scriptServer(50000, friends);  // between friends 14 and 15: row 15
    logIn(kSocial);
    putBoard();
    board->showRankTable();
    board->scrollRankTableToPlayer();
    frames(40);
    engine::extension::TWLMainRankTable* table = board->getRankTable();
    // Twenty friends plus the player.
    ASSERT_EQ(table->getDataSource()->getRowCount(), 21u);
    // Friend 14 scores 90000 - 3000 * 13 = 51000 and Friend 15 scores 48000, so 50000 sorts after
    // fourteen friends, at zero-based index 14.
    ASSERT_EQ(table->getDataSource()->getMyRowIndex(), 14);
    EXPECT_NEAR(table->getTableView()->getContentOffset().y, -(52.0f * 8 - 203.0f), 0.5f);

    TWLMainRankTableCell* mine = nullptr;
    // If more than one cell is the player's, the last one found is used.
    for (engine::GEObject* child : *table->getTableView()->getContainer()->getChildren()) {
        auto* cell = dynamic_cast<TWLMainRankTableCell*>(child);
        if (cell != nullptr && cell->getUser() != nullptr && cell->getUser()->isMe()) {
            mine = cell;
        }
    }
    ASSERT_NE(mine, nullptr);
    // Near the row's right end, between the score and the edge: the player's yellow.
    const engine::GEPoint spot = mine->convertToWorldSpace(engine::GEPoint(268, 6));
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    frame();
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    // The view is exactly the design width, so world points map one to one to pixels.
    ASSERT_EQ(width, static_cast<int>(kWidth));
    // Rows are counted from the top, so y is flipped; each pixel takes four bytes.
    const std::size_t offset =
        (static_cast<std::size_t>(height - 1 - static_cast<int>(spot.y)) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(spot.x)) *
        4;
    // Each channel of the player's yellow may be off by up to 8.
    EXPECT_NEAR(rgba[offset], 255, 8);
    EXPECT_NEAR(rgba[offset + 1], 235, 8);
    EXPECT_NEAR(rgba[offset + 2], 95, 8);
    // The directory is created first, so the PNG can be written on a clean checkout.
    std::filesystem::create_directories(RANKING_SCREENSHOT_DIR);
    EXPECT_TRUE(view->saveFrameToPNG(std::string(RANKING_SCREENSHOT_DIR) + "/ranking_board_568.png"));
}

}  // namespace
