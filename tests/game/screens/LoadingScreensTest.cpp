/*
 * Drives the title loading screen, the messenger login screen and the other edition's loading
 * screen through the game's screen manager, stepping frames on a headless GL view until the
 * offline server, or a game server at a closed port, brings each start-up to a result. The fixture
 * fills the factory table with counting screens for every id except 30, 67 and 68, which get the
 * real screens, so a test learns which screens were built, and how often, by reading s_builtIds. A
 * test shows one screen with show(), then advances it with frames() or framesUntil().
 * framesUntil() also lets real time pass, because the offline server answers at its own pace. The
 * failure hook counts failed requests, so a test can wait for the first one and take its popup
 * away, and teardown empties screens, account, network and tables so that each test starts as a
 * fresh launch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/linux/HeadlessGLFixture.h"
#include "tests/game/foundation/GameServicesTest.h"
#include "tests/game/foundation/ScreenTestSupport.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEScene.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/net/GameServerListener.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKMessengerLoginData.h"
#include "game/account/loadAllDataManagers.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/VRKNotificationIOS.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLFileDownloadManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLNotificationManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/HNLLoadingAppEventTarget.h"
#include "game/screens/HNLLoadingDataConnect.h"
#include "game/screens/LoadingAppEventTarget.h"
#include "game/screens/MessengerLoginEventTarget.h"
#include "game/screens/TWLLoadingDataConnect.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"
#include "game/screens/TWLOfflineDataConnect.h"
#include "tests/support/AccountState.h"
#include "tests/support/DataTableState.h"
#include "tests/support/GameState.h"
#include "tests/support/NetworkState.h"

using namespace VRKLibrary;

namespace {

// The ids of the other screens that built their content, in order.
std::vector<int> s_builtIds;

// Every id the factory table doesn't override is built as this class. Building its UI only records
// its id, so no layout is loaded, yet the number of times the manager asked for it stays
// countable.
class CountingScreen : public BlankET {
public:
    // Appends once per build, so two visits to the lobby leave two entries.
    void buildUI() override { s_builtIds.push_back(targetId); }
};

// A popup that blocks the input below it, as the notice and failure popups do.
class CountingPopup : public CountingScreen {
public:
    bool blocksInputBelow() override { return true; }
};

// Each call allocates a fresh screen of the given type and hands it to the manager's factory table
// as the base event target.
template <typename Screen>
VRKEventTarget* make() {
    return new Screen();
}

// Counts exact matches. It is used on both the build log and the shown-screen list, so {kLobby,
// kLoading, kLobby} gives 2 for kLobby.
int count(const std::vector<int>& ids, int id) {
    int n = 0;
    for (int each : ids) {
        n += each == id ? 1 : 0;
    }
    return n;
}

// The loading screens of both editions with the game's screen manager over
// the built resource root, a headless GL view and a stepped director. No
// server is set, so the start-up plays against the offline server, whose
// pace the tests shorten.
class LoadingScreensTest : public foundationtest::GameServicesTest {
protected:
    void SetUp() override {
        GameServicesTest::SetUp();
        // Screens load layouts, sprites and labels, which need a GL view, so the test stops here
        // if there is none.
        ASSERT_NE(enginetest::headlessView(), nullptr);
        // The build log is a file-level global, so without this clear the counts would carry over
        // from the previous test.
        s_builtIds.clear();
        // A launch starts with no table loaded, whatever screens ran before in this program.
        testsupport::forgetDataTables();
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        // The directory list is a singleton, so it is cleared before the two folders are added
        // again in a known order.
        engine::ResourceDirectoryList::getInstance()->clear();
        for (const char* directory : {"iphone_SD", "default"}) {
            engine::ResourceDirectoryList::getInstance()->add(directory);
        }
        engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
        // Rereads the settings, so a game_server_url written by an earlier test no longer applies.
        GameSettings::getInstance()->reload();
        // The offline server gets a 20 ms tick, which lets framesUntil reach results well inside
        // its time limit.
        FakeServer::setTickInterval(std::chrono::milliseconds(20));
        // Every failed request now increments hooks.failures, which failedOnce waits on.
        TWLHttpRequestManager::getInstance()->setGameServerListener(&hooks);

        TWLEventTargetManager::TargetFactories factories;
        // fill() points every id at a counting screen first. The later assignments then override
        // only the listed popup ids and the three screens under test.
        factories.fill(&make<CountingScreen>);
        for (int popup : {46, 47, 48, 49, 50, 69}) {
            factories[popup] = &make<CountingPopup>;
        }
        factories[30] = &make<LoadingAppEventTarget>;
        factories[67] = &make<MessengerLoginEventTarget>;
        factories[68] = &make<HNLLoadingAppEventTarget>;
        // The factory table is set before registerAllTargets, so registration sees the overrides.
        screens()->setTargetFactories(factories);
        screens()->registerAllTargets();
    }

    void TearDown() override {
        // Resets every singleton a test may have filled. Together with the table reset in SetUp,
        // this keeps state from leaking between tests in either direction.
        testsupport::forgetScreens();
        testsupport::forgetAccount();
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLSimpleRestoreManager>();
        testsupport::forgetNetworkServices();
        testsupport::forgetDataTables();
        testsupport::forgetDrawingCaches();
        GameServicesTest::TearDown();
    }

    static TWLEventTargetManager* screens() { return TWLEventTargetManager::getInstance(); }
    static TWLSocialManager* social() { return TWLSocialManager::getInstance(); }
    static LoadingAppEventTarget* title() { return screens()->getTargetAs<LoadingAppEventTarget>(ScreenId::kLoading); }
    static MessengerLoginEventTarget* messengerLogin() {
        return screens()->getTargetAs<MessengerLoginEventTarget>(ScreenId::kMessengerLogin);
    }
    static HNLLoadingAppEventTarget* otherLoading() {
        return screens()->getTargetAs<HNLLoadingAppEventTarget>(ScreenId::kOtherEditionLoading);
    }

    // The screen alone, as the launch shows it.
    void show(ScreenId::Value id) {
        // The stack is cleared, so the screen runs alone. The single frame afterwards runs its
        // first update, and the title's connect still hasn't started at that point.
        screens()->clearTargets();
        screens()->pushTarget(id);
        screens()->runTargets(true);
        stepped.frame(gametest::kSixtieth);
    }

    // Frames (each a sixtieth of a second for the game) until the condition
    // holds; real time passes too, for the offline server's pace.
    bool framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(120)) {
        // The condition is checked before each frame, so one that is already true costs no frame.
        // The result is false once the wall clock passes the limit (120 s by default), which lets
        // callers ASSERT instead of hanging.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            stepped.frame(gametest::kSixtieth);
            // The 2 ms sleep lets wall time advance between frames, for the offline server's 20 ms
            // ticks.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stepped.frame(gametest::kSixtieth);
        }
    }
    // The lobby alone, and any fade it came with over.
    bool lobbyShown() {
        // Both parts are needed: a lobby build alone would pass while the title is still listed as
        // shown, and the shown list alone doesn't prove the lobby built. The 40 frames after that
        // let a transition end before further checks.
        if (!framesUntil([] {
                return count(s_builtIds, ScreenId::kLobby) > 0 && testsupport::shownScreenIds() == std::vector<int>{ScreenId::kLobby};
            })) {
            return false;
        }
        frames(40);
        return true;
    }

    static std::string statusOf(engine::GELabelTTF* label) { return label != nullptr ? label->getString() : "<none>"; }

    // A game server at a closed port: the player's record fails at once and,
    // with the failure popup left out, the connect waits quietly.
    void writeUnreachableGameServer() {
        data.write(GameSettings::kFileName, "game_server_url = http://127.0.0.1:1/\n");
        // The settings were read in SetUp before this file existed, so reload() is what makes the
        // new URL apply to the next connect.
        GameSettings::getInstance()->reload();
    }

    // Every failed request counted. Its connection-fail popup is taken away
    // again, so that only the screens under test are shown, unless the test
    // leaves it: the title reacts to its closing.
    class QuietFailureHooks : public GameServerListener {
    public:
        void onRequestFailed(TWLHttpRequest*) override { ++failures; }
        int failures = 0;
    };
    bool failedOnce(bool takeAwayPopup = true) {
        // Waits for exactly one failure. If a second failure arrived before the check, the
        // condition could never hold again and the wait would end in a timeout.
        if (!framesUntil([this] { return hooks.failures == 1; })) {
            return false;
        }
        EXPECT_EQ(count(testsupport::shownScreenIds(), ScreenId::kConnectionFail), 1) << "the failure showed the popup";
        // Passing false leaves the connection-fail popup on the stack, so the test can close it
        // over the title itself.
        if (takeAwayPopup) {
            screens()->popTarget(screens()->getTarget(ScreenId::kConnectionFail));
        }
        return true;
    }

    gametest::SteppedDirector stepped;
    QuietFailureHooks hooks;
};

TEST_F(LoadingScreensTest, TheTitleShowsItsStatusAndTimerThenOfflinePlayOpensTheLobbyOnce) {
    show(ScreenId::kLoading);
    LoadingAppEventTarget* screen = title();
    // The connect hasn't started yet because show() only ran one frame.
    EXPECT_FALSE(screen->isConnectStarted()) << "the connect starts at the first fixed step, not on entry";
    ASSERT_NE(screen->getStatusLabel(), nullptr) << "bound from the layout";
    ASSERT_NE(screen->getGuideNode(), nullptr);
    EXPECT_EQ(statusOf(screen->getStatusLabel()), LoadingAppEventTarget::kInitialText);
    // The timer turns in the middle of its area: twelve frames of 0.07 s.
    ASSERT_EQ(screen->getGuideNode()->getChildren()->count(), 1u);
    auto* timer = dynamic_cast<engine::GESprite*>(screen->getGuideNode()->getChildren()->objectAtIndex(0));
    ASSERT_NE(timer, nullptr);
    // Opacity 127 is about half of 255, and the scale is 0.8 with the timer centred horizontally
    // in the guide node.
    EXPECT_EQ(timer->getOpacity(), 127);
    EXPECT_FLOAT_EQ(timer->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(timer->getPositionX(), screen->getGuideNode()->getContentSize().width / 2.0f);
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    EXPECT_TRUE(timer->isFrameDisplayed(cache->spriteFrameByName("timer_01.png")));
    // The second of the twelve frames comes 0.07 s on.
    int sixtieths = 0;
    // Steps until the first image changes, capped at 30 so a stuck animation fails the checks
    // below instead of looping. 0.07 s is 4.2 sixtieths, so the change needs five elapsed frames.
    // show() already stepped one frame, and 4 to 6 here covers where the animation began counting.
    while (timer->isFrameDisplayed(cache->spriteFrameByName("timer_01.png")) && sixtieths < 30) {
        stepped.frame(gametest::kSixtieth);
        ++sixtieths;
    }
    EXPECT_TRUE(timer->isFrameDisplayed(cache->spriteFrameByName("timer_02.png")));
    EXPECT_GE(sixtieths, 4);
    EXPECT_LE(sixtieths, 6);
    // By now the first fixed step has run the connect, but the social manager becomes ready only
    // once the connect has finished.
    EXPECT_TRUE(screen->isConnectStarted());
    EXPECT_FALSE(social()->isReady());

    ASSERT_TRUE(framesUntil([screen] { return screen->isConnectFinished(); }));
    // With no server set, the offline server answers, and the failure text here means offline
    // play, not an error.
    EXPECT_EQ(statusOf(screen->getStatusLabel()), LoadingAppEventTarget::kFailureText) << "offline play";
    ASSERT_TRUE(lobbyShown());
    EXPECT_TRUE(social()->isReady());
    ASSERT_NE(social()->getMe(), nullptr);
    EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
    // Every table is in.
    EXPECT_GT(TWLLevelContentsDataManager::getInstance()->getMaxLevel(), 0);
    EXPECT_FALSE(AllToolDataManager::getInstance()->platformDataList().empty());

    // Thirty more frames would catch a title that asked for the lobby again on later frames.
    frames(30);
    EXPECT_EQ(count(s_builtIds, ScreenId::kLobby), 1) << "the lobby is asked for once per visit";
    // Leaving released the visit: the connect and the bound nodes.
    EXPECT_EQ(screen->getConnect(), nullptr);
    EXPECT_EQ(screen->getStatusLabel(), nullptr);
    EXPECT_FALSE(screen->isConnectStarted());
}

TEST_F(LoadingScreensTest, EveryVisitArmsTheRestoreCheckAndStartsANewConnect) {
    show(ScreenId::kLoading);
    ASSERT_TRUE(lobbyShown());
    // Consuming the check disarms it, so the next assertion proves that a new visit arms it again.
    TWLSimpleRestoreManager::getInstance()->checkPendingRestore();
    ASSERT_FALSE(TWLSimpleRestoreManager::getInstance()->isPendingCheckArmed());

    // A restart at the title.
    show(ScreenId::kLoading);
    EXPECT_TRUE(TWLSimpleRestoreManager::getInstance()->isPendingCheckArmed());
    ASSERT_TRUE(framesUntil([] { return title()->isConnectStarted(); }));
    // The new visit starts a new connect with the data flag cleared; it doesn't reuse the first
    // visit's result.
    EXPECT_FALSE(title()->isDataLoaded());
    ASSERT_TRUE(framesUntil([] { return count(s_builtIds, ScreenId::kLobby) == 2; }));
    frames(10);
    // Ten more frames confirm there is no third lobby build.
    EXPECT_EQ(count(s_builtIds, ScreenId::kLobby), 2);
}

TEST_F(LoadingScreensTest, EachStepShowsItsTextAndOnlyAResultLetsTheScreenGoOn) {
    // A game server that never answers keeps the real connect quiet.
    writeUnreachableGameServer();
    show(ScreenId::kLoading);
    // The real connect has failed once and is now idle, with its popup gone, so only the steps fed
    // below change the label.
    ASSERT_TRUE(failedOnce());
    LoadingAppEventTarget* screen = title();
    struct Case {
        int step;
        const char* text;
        bool finished;
    };
    // Steps 7 and kResultServerState keep the server-data text, and kResultDone alone, among these
    // cases, finishes the connect and shows the success text.
    const Case cases[] = {
        {TWLLoadingDataConnect::kStepSocialLogin, LoadingAppEventTarget::kSocialLoginText, false},
        {TWLLoadingDataConnect::kStepRecord, LoadingAppEventTarget::kRecordText, false},
        {TWLLoadingDataConnect::kStepServerData, LoadingAppEventTarget::kServerDataText, false},
        {7, LoadingAppEventTarget::kServerDataText, false},
        {TWLLoadingDataConnect::kResultServerState, LoadingAppEventTarget::kServerDataText, false},
        {TWLLoadingDataConnect::kResultDone, LoadingAppEventTarget::kSuccessText, true},
    };
    for (const Case& c : cases) {
        // The trace names the step number in any failure inside the loop.
        SCOPED_TRACE(c.step);
        screen->onLoadingStep(c.step);
        EXPECT_EQ(statusOf(screen->getStatusLabel()), c.text);
        EXPECT_EQ(screen->isConnectFinished(), c.finished);
    }
    // The server is up: the server-state result shows no popup.
    EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kLoading});
    ASSERT_TRUE(lobbyShown());
    EXPECT_EQ(count(s_builtIds, ScreenId::kLobby), 1);
}

TEST_F(LoadingScreensTest, WhileTheManagerIsLockedTheTitleDoesNotPushTheLobby) {
    writeUnreachableGameServer();
    show(ScreenId::kLoading);
    ASSERT_TRUE(failedOnce());
    // The manager stays locked across the failed result and the frames after it, and is unlocked
    // at the end of the test.
    screens()->lock();
    // The failed result takes the offline path: the tables are loaded, and only the lobby push is
    // held back by the lock.
    title()->onLoadingStep(TWLLoadingDataConnect::kResultFailed);
    frames(5);
    EXPECT_TRUE(title()->isDataLoaded()) << "the tables are loaded all the same";
    EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kLoading});
    EXPECT_EQ(count(s_builtIds, ScreenId::kLobby), 0);
    screens()->unlock();
}

TEST_F(LoadingScreensTest, ClosingANoticePlaysOfflineAndOtherPopupsChangeNothing) {
    writeUnreachableGameServer();
    show(ScreenId::kLoading);
    // The connect waits, idle, after the failed record request.
    ASSERT_TRUE(failedOnce(false));
    LoadingAppEventTarget* screen = title();
    // Pushing and popping these two popups over the title changes neither the offline choice nor
    // the tables.
    for (int popup : {69, 47}) {
        screens()->pushTarget(popup);
        screens()->runTargets(false);
        screens()->popTarget(screens()->getTarget(popup));
    }
    frames(5);
    EXPECT_FALSE(screen->getConnect()->isOfflineChosen());
    // A null here means no stage table manager exists yet.
    EXPECT_EQ(TWLStageDataManager::existingInstance(), nullptr) << "no table was loaded";

    // The connection-fail popup closed over the title: the tables; its own
    // close goes on to the lobby.
    screens()->pushTarget(ScreenId::kConnectionFail);
    screens()->runTargets(false);
    screens()->popTarget(screens()->getTarget(ScreenId::kConnectionFail));
    EXPECT_NE(TWLStageDataManager::existingInstance(), nullptr);
    EXPECT_FALSE(screen->isDataLoaded());

    // The maintenance popup closed: offline play, then the lobby.
    screens()->pushTarget(ScreenId::kMaintenanceNotice);
    screens()->runTargets(false);
    screens()->popTarget(screens()->getTarget(ScreenId::kMaintenanceNotice));
    // Of the popups closed here, the maintenance notice is the one that sets the connect's offline
    // choice.
    EXPECT_TRUE(screen->getConnect()->isOfflineChosen());
    ASSERT_TRUE(lobbyShown());
    EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
}

TEST_F(LoadingScreensTest, OfflinePlayFromTheLobbyShowsTheLobbyAnewAndEndsTheConnectAFrameLater) {
    show(ScreenId::kLobby);
    ASSERT_EQ(count(s_builtIds, ScreenId::kLobby), 1);
    // Right after the call the social manager isn't ready. It becomes ready only once the offline
    // connect has shown the lobby again.
    startOfflineMode();
    EXPECT_FALSE(social()->isReady());
    ASSERT_TRUE(framesUntil([] { return count(s_builtIds, ScreenId::kLobby) == 2; }));
    // Forty frames let the fade into the new lobby end before the shown list is checked.
    frames(40);
    EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kLobby});
    EXPECT_TRUE(social()->isReady());
    EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
    EXPECT_TRUE(TWLHttpRequestManager::getInstance()->isProcessing()) << "offline play goes on";
}

TEST_F(LoadingScreensTest, TheOfflineConnectOutlivesItsResultUntilTheNextFrame) {
    show(ScreenId::kLobby);
    TWLOfflineDataConnect* connect = TWLOfflineDataConnect::create();
    connect->start();
    // Its self-hold stays; the autoreleased hand goes with the frame.
    frames(1);
    ASSERT_FALSE(social()->isReady());
    // The result, as the inner connect reports it while its answer is told.
    connect->onLoadingStep(TWLLoadingDataConnect::kResultFailed);
    EXPECT_FALSE(social()->isReady()) << "the inner connect must not be gone while it reports";
    EXPECT_NE(connect->getConnect(), nullptr);
    // After kResultDone the self-hold is let go, and the three frames give the release time to
    // happen before readiness is checked.
    connect->onLoadingStep(TWLLoadingDataConnect::kResultDone);
    frames(3);
    // Gone: its destructor ended the inner connect, which marked the manager ready.
    EXPECT_TRUE(social()->isReady());
    EXPECT_TRUE(lobbyShown());
}

TEST_F(LoadingScreensTest, AReportBeforeTheResultChangesNoScreen) {
    show(ScreenId::kLobby);
    TWLOfflineDataConnect* connect = TWLOfflineDataConnect::create();
    // Nothing starts this connect, so there is no self-hold. Without this retain, the first frame
    // would free it before the release below.
    connect->retain();
    // Steps 1 to 4 are reports, not results, so after 40 frames the lobby has still been built
    // only once, by show().
    for (int step = 1; step <= 4; ++step) {
        connect->onLoadingStep(step);
    }
    frames(40);
    EXPECT_EQ(count(s_builtIds, ScreenId::kLobby), 1);
    connect->release();
}

TEST_F(LoadingScreensTest, TheMessengerButtonSaysNoPlatformIsHereAndTheGuestButtonPlaysOffline) {
    // The messenger login screen is shown under the other edition, and this game's edition is set
    // back at the end.
    TWLAppConfig::setEdition(TWLAppConfig::kEditionOther);
    show(ScreenId::kMessengerLogin);
    MessengerLoginEventTarget* screen = messengerLogin();
    ASSERT_NE(screen->getLoginData(), nullptr);
    EXPECT_EQ(screen->getLayer(VRKEventTarget::kWorldLayer)->getChildren()->count(), 1u) << "the login layout";
    // Selectors resolve by exact name: "actionLoginGuest" resolves, but the same name with a
    // trailing colon resolves to nothing.
    EXPECT_NE(screen->resolveMenuItemSelector(screen, engine::GEString::create("actionLoginMessenger")), nullptr);
    EXPECT_NE(screen->resolveMenuItemSelector(screen, engine::GEString::create("actionLoginGuest")), nullptr);
    EXPECT_EQ(screen->resolveMenuItemSelector(screen, engine::GEString::create("actionLoginGuest:")), nullptr);

    // No platform answers here: each press says so, and no login waits for ever.
    testing::internal::CaptureStdout();
    screen->actionLoginMessenger(nullptr);
    screen->actionLoginMessenger(nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testsupport::occurrences(log, std::string("message box: ") +
                                                MessengerLoginEventTarget::kNoPlatformTitle + ": " +
                                                MessengerLoginEventTarget::kNoPlatformMessage),
              2u)
        << log;
    EXPECT_FALSE(screen->isLoginInProgress());

    screen->actionLoginGuest(nullptr);
    // The second guest press must start nothing, which the single lobby build checked below
    // confirms.
    screen->actionLoginGuest(nullptr);
    EXPECT_NE(TWLStageDataManager::existingInstance(), nullptr) << "the tables first";
    ASSERT_TRUE(lobbyShown());
    frames(30);
    EXPECT_EQ(count(s_builtIds, ScreenId::kLobby), 1) << "a second press starts nothing more";
    TWLSocialUser* me = social()->getMe();
    EXPECT_EQ(me->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
    // The device's own player on a fresh device, as this game's own title makes it.
    EXPECT_EQ(me->getNickName(), "You");
    EXPECT_EQ(me->getLevel(), 1);
    TWLAppConfig::setEdition(TWLAppConfig::kEditionThisGame);
}

// A log-in from the lobby with no game server set ends in the same offline
// lobby: the player is told why. The start-up itself plays offline in silence.
TEST_F(LoadingScreensTest, ALogInFromTheLobbyWithoutAGameServerSaysWhy) {
    // Keeps only the latest step number reported, so the wait below ends as soon as that number is
    // kResultFailed.
    class Results : public TWLLoadingDataConnectDelegate {
    public:
        void onLoadingStep(int number) override { last = number; }
        int last = 0;
    };
    show(ScreenId::kLobby);
    // Both passes end in offline play. Only the count of the no-server message differs: 0 when
    // fromTitle is true and 1 when it is false.
    for (const bool fromTitle : {true, false}) {
        SCOPED_TRACE(fromTitle ? "the start-up" : "a log-in from the lobby");
        Results results;
        // This connect lives on the stack for one pass, unlike the created connects above.
        TWLLoadingDataConnect connect;
        // Capture begins before start(), so a message box printed during start() itself is caught.
        testing::internal::CaptureStdout();
        connect.start(&results, fromTitle);
        const bool ended = framesUntil([&results] { return results.last == TWLLoadingDataConnect::kResultFailed; });
        // Stdout is read back before the ASSERT, because an early return would leave the capture
        // open and the log unprinted.
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ended) << log;
        EXPECT_TRUE(connect.isOfflineChosen());
        EXPECT_EQ(testsupport::occurrences(log, std::string("message box: ") + TWLLoadingDataConnect::kNoServerTitle +
                                                    ": " + TWLLoadingDataConnect::kNoServerMessage),
                  fromTitle ? 0u : 1u)
            << log;
    }
}

TEST_F(LoadingScreensTest, ADoneMessengerLoginHandsItsDataToTheOtherLoadingScreen) {
    show(ScreenId::kMessengerLogin);
    VRKMessengerLoginData* loginData = messengerLogin()->getLoginData();
    messengerLogin()->actionLoginMessenger(nullptr);
    // The done result arrives as the platform would send it. The login data is handed to the other
    // loading screen as the same pointer, and this screen lets go of it.
    messengerLogin()->onSocialLogin(VRKSocialLoginDelegate::kLoginDone);
    EXPECT_EQ(otherLoading()->getLoginData(), loginData);
    EXPECT_EQ(messengerLogin()->getLoginData(), nullptr);
    // Waits until the other screen's connect reaches the user-info step, which shows that it runs
    // with the handed-over data.
    ASSERT_TRUE(framesUntil([] {
        return otherLoading()->getConnect() != nullptr &&
               otherLoading()->getConnect()->getState() == HNLLoadingDataConnect::kStepUserInfo;
    }));
    EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kOtherEditionLoading});
    EXPECT_EQ(otherLoading()->getConnect()->getLoginData(), loginData);
    EXPECT_EQ(statusOf(otherLoading()->getStatusLabel()),
              HNLLoadingAppEventTarget::statusText(HNLLoadingDataConnect::kStepUserInfo));
}

TEST_F(LoadingScreensTest, TheOtherLoadingScreenShowsEveryStepAndLeavesAfterAResultOnce) {
    struct Case {
        int number;
        const char* text;
    };
    // Each step number maps to a fixed text. Numbers past the known steps, 8 and 42 here, get the
    // same text as 6.
    const Case texts[] = {{0, "페르노을 실행합니다."},          {1, "공지를 받아옵니다."},
                          {2, "게임 데이터를 받아옵니다."},     {3, "메신저 정보를 가져옵니다."},
                          {4, "유저 정보를 가져옵니다."},       {5, "서버로부터 정보를 가져옵니다."},
                          {6, "아쉽게도 로딩이.."},             {7, "와우! 로딩 성공!"},
                          {8, "아쉽게도 로딩이.."},             {42, "아쉽게도 로딩이.."}};
    for (const Case& c : texts) {
        EXPECT_STREQ(HNLLoadingAppEventTarget::statusText(c.number), c.text) << c.number;
    }
    for (int result : {HNLLoadingDataConnect::kResultDone, HNLLoadingDataConnect::kResultFailed}) {
        SCOPED_TRACE(result);
        // Each pass clears the build log and gives the screen new login data before showing it, so
        // the lobby count is per pass.
        s_builtIds.clear();
        otherLoading()->setLoginData(std::make_unique<VRKMessengerLoginData>());
        show(ScreenId::kOtherEditionLoading);
        ASSERT_TRUE(framesUntil([] { return otherLoading()->isConnectStarted(); }));
        EXPECT_FALSE(otherLoading()->isConnectFinished());
        // Either result, done or failed, shows its text and leads to the lobby exactly once.
        otherLoading()->onLoadingStep(result);
        EXPECT_EQ(statusOf(otherLoading()->getStatusLabel()), HNLLoadingAppEventTarget::statusText(result));
        ASSERT_TRUE(lobbyShown());
        frames(10);
        EXPECT_EQ(count(s_builtIds, ScreenId::kLobby), 1);
        // Leaving released the visit's connect and nodes.
        EXPECT_EQ(otherLoading()->getConnect(), nullptr);
        EXPECT_EQ(otherLoading()->getStatusLabel(), nullptr);
    }
}

TEST_F(LoadingScreensTest, ClosingANoticeOverTheOtherLoadingScreenPlaysOffline) {
    otherLoading()->setLoginData(std::make_unique<VRKMessengerLoginData>());
    show(ScreenId::kOtherEditionLoading);
    ASSERT_TRUE(framesUntil([] {
        return otherLoading()->getConnect() != nullptr &&
               otherLoading()->getConnect()->getState() == HNLLoadingDataConnect::kStepUserInfo;
    }));
    // A server-state result followed by the maintenance notice's close ends this screen in offline
    // play, with the tables loaded.
    otherLoading()->onLoadingStep(HNLLoadingDataConnect::kResultServerState);
    screens()->pushTarget(ScreenId::kMaintenanceNotice);
    screens()->runTargets(false);
    screens()->popTarget(screens()->getTarget(ScreenId::kMaintenanceNotice));
    ASSERT_TRUE(lobbyShown());
    EXPECT_EQ(social()->getMe()->getLoginType(), VRKSocialLoginData::kLoginTypeOffline);
    EXPECT_NE(TWLStageDataManager::existingInstance(), nullptr);
}

}  // namespace

namespace {

TEST_F(LoadingScreensTest, LoadingTheTablesAgainReadsOnlyTheLevelContentsAgain) {
    // The first load reads every table from the shipped resources.
    loadAllDataManagers();
    ASSERT_NE(TWLEquipmentManager::getInstance()->find(1), nullptr) << "the shipped equipment";
    const int shippedLevels = TWLLevelContentsDataManager::getInstance()->getExp(2);
    ASSERT_GT(shippedLevels, 0);

    // Other tables where the game looks now: only the level contents are read.
    testsupport::TemporaryFolder other;
    // The equipment file is empty, so if equipment were read again, item 1 would be gone.
    other.write("default/EquipmentData.vkj", "{}");
    // Level 999 is new while level 2 keeps its shipped exp, which shows that the level table is
    // merged rather than replaced.
    other.write("default/LevelContents.vkj",
                R"({"999": {"Exp": 123456, "BonusScore": 0, "Reward_Gem": 0, "Reward_Coin": 0}})");
    engine::PlatformDirectories::setResourceRoot(other.path());
    // Purging and setting the resolver again points file lookups at the new root.
    engine::GEFileUtils::purgeFileUtils();
    engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
    loadAllDataManagers();
    EXPECT_NE(TWLEquipmentManager::getInstance()->find(1), nullptr) << "equipment is not read again";
    EXPECT_EQ(TWLLevelContentsDataManager::getInstance()->getExp(999), 123456);
    EXPECT_EQ(TWLLevelContentsDataManager::getInstance()->getExp(2), shippedLevels) << "levels are added";
}

}  // namespace
