/*
 * Tests how the app state manager answers the platform's life-cycle events. After background and
 * foreground with a given time away, the stack is either kept or the game restarts at the loading
 * screen, depending on the time, on whether a run is going and on whether the screens are locked.
 * A waiting migration popup is told that the game came back. Becoming active pauses a running game
 * once, and the icon badge follows the mailbox count only after the record is read. The fixture
 * scripts the run and migration screens and feeds the clock from deviceNow. It also unschedules
 * the clock's own update, so time moves only when goAway moves deviceNow.
 */
#include <memory>
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEString.h"
#include "game/account/TWLMigrationCheckScreen.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/app/TWLAppStateManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKNotificationIOS.h"
#include "game/run/GameEventTarget.h"
#include "tests/game/run/ScriptedRunScreen.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;
using runtest::ScriptedRunScreen;
using nettest::GameServerFixture;

namespace {

// The guest-migration popup, waiting for the server's answer while told so.
class ScriptedMigrationScreen : public VRKEventTarget, public TWLMigrationCheckScreen {
public:
    // The base event target is built with a step of 1/60 s.
    ScriptedMigrationScreen() : VRKEventTarget(1.0f / 60.0f) {}
    void buildUI() override {}
    void releaseUI() override {}
    // Reports the waiting flag, which the test sets, so the manager's foreground handling treats
    // the popup as waiting only when a test asks for it.
    bool isCancelOnForeground() const override { return waiting; }
    // Every state the manager hands over is recorded in order, for the test to compare.
    void onMigrationState(int state) override { states.push_back(state); }

    bool waiting = false;
    std::vector<int> states;
};

// The life-cycle events as the platform's delegate sends them, with the
// clock's background and foreground steps before the manager's, and the
// device's clock moved on in between; the run and migration screens are
// scripted, every other screen empty.
class AppStateManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The factories are value-initialised, so only the run and migration ids get a factory;
        // the other ids are left to empty screens.
        TWLEventTargetManager::TargetFactories factories{};
        factories[ScreenId::kRun] = []() -> VRKEventTarget* { return new ScriptedRunScreen(); };
        factories[ScreenId::kMigrationCheck] = []() -> VRKEventTarget* { return new ScriptedMigrationScreen(); };
        screens()->setTargetFactories(factories);
        screens()->registerAllTargets();
        TWLTimeManager* clock = TWLTimeManager::getInstance();
        // The clock reads deviceNow, so goAway moves time just by assigning it.
        clock->setDeviceClock([this] { return deviceNow; });
        // Stand still between the events: only the device's clock moves.
        scheduler->unscheduleUpdateForTarget(clock);
    }
    void TearDown() override {
        testsupport::forgetAccount();
        engine::GEDirector::sharedDirector()->purgeDirector();
        GameServerFixture::TearDown();
    }

    // For each transition the clock's step runs before the manager's. deviceNow is set between
    // background and foreground, so the manager sees exactly seconds elapsed. For example, a
    // background time of 1500000000 and an away time of 600 give 1500000600.
    void goAway(double seconds) {
        TWLTimeManager* clock = TWLTimeManager::getInstance();
        clock->onEnterBackground();
        appState()->onDidEnterBackground();
        deviceNow = clock->getBackgroundTime() + seconds;
        clock->onEnterForeground();
        appState()->onWillEnterForeground();
    }

    // The loading screen is on its own on the stack and in the new scene.
    static bool restartedAtLoading() {
        // Both conditions must hold: the stack holds only the loading screen, and that screen is
        // attached to a parent.
        return testsupport::shownScreenIds() == std::vector<int>{ScreenId::kLoading} &&
               screens()->getTarget(ScreenId::kLoading)->getParent() != nullptr;
    }

    static TWLAppStateManager* appState() { return TWLAppStateManager::getInstance(); }
    static TWLEventTargetManager* screens() { return TWLEventTargetManager::getInstance(); }
    static ScriptedRunScreen* run() { return screens()->getTargetAs<ScriptedRunScreen>(ScreenId::kRun); }
    static ScriptedMigrationScreen* migration() {
        return screens()->getTargetAs<ScriptedMigrationScreen>(ScreenId::kMigrationCheck);
    }

    // The device clock's starting time in seconds; goAway moves it forward from the clock's
    // background time.
    double deviceNow = 1500000000.0;
};

TEST_F(AppStateManagerTest, AwayTooLongStartsAgainAtTheLoadingScreen) {
    struct Case {
        const char* name;
        bool running;
        double away;
        bool locked;
        bool restarted;
        std::vector<std::string> runCalls;
    };
    // The cases sit on both sides of each limit. Outside a run, 600 s restarts and 599 s does not.
    // During a run, 601 s and 10799 s keep the stack, while 10800 s restarts and stops the run.
    const Case cases[] = {
        {"600 s outside a run", false, 600.0, false, true, {}},
        {"599 s outside a run", false, 599.0, false, false, {}},
        {"601 s during a run", true, 601.0, false, false, {}},
        {"10799 s during a run", true, 10799.0, false, false, {}},
        {"10800 s during a run", true, 10800.0, false, true, {"stop run"}},
        // Locked screens keep their stack; running them is refused by the
        // screen manager itself.
        {"locked", false, 700.0, true, false, {}},
    };
    ASSERT_NE(run(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Something else is shown before.
        screens()->clearTargets();
        screens()->pushTarget(ScreenId::kLobby);
        // Out of the scene an earlier restart made.
        screens()->getTarget(ScreenId::kLoading)->removeFromParent(false);
        run()->calls.clear();
        run()->running = c.running;
        if (c.locked) {
            screens()->lock();
        }
        goAway(c.away);
        EXPECT_EQ(restartedAtLoading(), c.restarted);
        // A case that is kept must still show exactly the lobby.
        if (!c.restarted) {
            EXPECT_EQ(testsupport::shownScreenIds(), std::vector<int>{ScreenId::kLobby});
        }
        EXPECT_EQ(run()->calls, c.runCalls);
        // Unlocking here lets the next case start unlocked.
        if (c.locked) {
            screens()->unlock();
        }
    }
}

TEST_F(AppStateManagerTest, AWaitingMigrationHearsThatTheGameCameBack) {
    ASSERT_NE(migration(), nullptr);
    // While not waiting, the popup hears nothing.
    goAway(5.0);
    EXPECT_TRUE(migration()->states.empty()) << "only while it waits";
    migration()->waiting = true;
    goAway(5.0);
    // Waiting and 5 s away give one state of 6 and show no screen.
    EXPECT_EQ(migration()->states, std::vector<int>{6});
    EXPECT_TRUE(testsupport::shownScreenIds().empty());
    // 900 s is past the 600 s limit outside a run, so the game restarts at loading, and the popup
    // still hears 6 once more.
    goAway(900.0);
    EXPECT_EQ(migration()->states, (std::vector<int>{6, 6}));
    EXPECT_TRUE(restartedAtLoading());
}

TEST_F(AppStateManagerTest, BecomingActivePausesARunningGameOnce) {
    ASSERT_NE(run(), nullptr);
    // With no run going, becoming active calls nothing on the run screen.
    appState()->onDidBecomeActive();
    EXPECT_TRUE(run()->calls.empty());
    run()->running = true;
    appState()->onWillResignActive();
    // Resigning once and becoming active twice must give exactly one pause call.
    appState()->onDidBecomeActive();
    appState()->onDidBecomeActive();
    EXPECT_EQ(run()->calls, std::vector<std::string>{"pause run"});
}

TEST_F(AppStateManagerTest, TheIconShowsTheMailboxOnlyOnceTheRecordIsRead) {
    VRKNotificationIOS* platform = VRKNotificationIOS::sharedNotification();
    platform->setApplicationIconBadgeNumber(2);
    appState()->onDidEnterBackground();
    // With no own user yet, going to the background leaves the badge at 2.
    EXPECT_EQ(platform->applicationIconBadgeNumber(), 2);
    auto* me = new TWLSocialUser();
    auto login = std::make_unique<VRKGuestLoginData>();
    login->setOwnAccount(true);
    me->setLoginData(std::move(login));
    me->setMailBoxCount(4);
    TWLSocialManager::getInstance()->getUserList()->insertSorted(me);
    ASSERT_EQ(TWLSocialManager::getInstance()->getMe(), me);
    appState()->onDidEnterBackground();
    // A mailbox count set directly on the user does not reach the badge.
    EXPECT_EQ(platform->applicationIconBadgeNumber(), 2);
    engine::GEDictionary* record = engine::GEDictionary::create();
    record->setObject(engine::GEString::create("4"), "mailBoxCount");
    // Only after a record carrying mailBoxCount "4" is read does the next background set the badge
    // to 4.
    me->readRecord(record);
    appState()->onDidEnterBackground();
    EXPECT_EQ(platform->applicationIconBadgeNumber(), 4);
    // Kept as the platform keeps it.
    VRKNotificationIOS::purgeSharedNotification();
    EXPECT_EQ(VRKNotificationIOS::sharedNotification()->applicationIconBadgeNumber(), 4);
}

}  // namespace
