/*
 * Drives the app-state manager through background, foreground, resign and become-active events,
 * and checks the screen calls and icon badge that result. The fixture points the time manager's
 * device clock at a member it moves itself and stops the scheduler updating the clock. Only goAway
 * changes the elapsed time. Each test sets the fixture's hooks (whether a run is playing, whether
 * the screen is locked, whether a migration waits, the player record), fires events, and compares
 * the recorded call strings exactly, order included.
 */
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "game/foundation/VRKNotificationIOS.h"
#include "game/net/TWLAppStateManager.h"

using namespace VRKLibrary;
using nettest::GameServerFixture;

namespace {

// The life-cycle events as the platform's delegate sends them, with the
// clock's background and foreground steps before the manager's, and the
// device's clock moved on in between.
class AppStateManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        TWLTimeManager* clock = TWLTimeManager::getInstance();
        // The lambda reads deviceNow each time it is called, so a later assignment to deviceNow
        // moves the clock with no further setup.
        clock->setDeviceClock([this] { return deviceNow; });
        // Stand still between the events: only the device's clock moves.
        scheduler->unscheduleUpdateForTarget(clock);
    }

    void goAway(double seconds) {
        TWLTimeManager* clock = TWLTimeManager::getInstance();
        clock->onEnterBackground();
        appState()->onDidEnterBackground();
        // The offset is taken from the clock's recorded background time, not from deviceNow. For
        // example, goAway(600) puts the device exactly 600 s past that moment, however far earlier
        // calls moved the clock.
        deviceNow = clock->getBackgroundTime() + seconds;
        clock->onEnterForeground();
        appState()->onWillEnterForeground();
    }

    static TWLAppStateManager* appState() { return TWLAppStateManager::getInstance(); }

    double deviceNow = 1500000000.0;
};

TEST_F(AppStateManagerTest, AwayTooLongStartsAgainAtTheLoadingScreen) {
    const std::vector<std::string> restart = {"clear", "push 30", "run scene"};
    struct Case {
        const char* name;
        bool running;
        double away;
        bool locked;
        std::vector<std::string> calls;
    };
    // The cases pin the thresholds. Outside a run, 600 s restarts and 599 s does not. During a
    // run, 601 s is not enough, and 10800 s restarts with "stop run" first.
    const Case cases[] = {
        {"600 s outside a run", false, 600.0, false, restart},
        {"599 s outside a run", false, 599.0, false, {}},
        {"601 s during a run", true, 601.0, false, {}},
        {"10799 s during a run", true, 10799.0, false, {}},
        {"10800 s during a run", true, 10800.0, false, {"stop run", "clear", "push 30", "run scene"}},
        // Locked screens keep their stack; running them is refused by the
        // screen manager itself.
        {"locked", false, 700.0, true, {"run scene"}},
    };
    // The cases share one fixture and the singletons, so the recorded calls and the hooks are
    // reset for each case. deviceNow only grows from case to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hooks.screenCalls.clear();
        hooks.running = c.running;
        hooks.locked = c.locked;
        goAway(c.away);
        EXPECT_EQ(hooks.screenCalls, c.calls);
    }
}

TEST_F(AppStateManagerTest, AWaitingMigrationHearsThatTheGameCameBack) {
    hooks.migrationWaiting = true;
    goAway(5.0);
    // After 5 s away, only the migration call is made. After 900 s, the restart sequence follows
    // it.
    EXPECT_EQ(hooks.screenCalls, std::vector<std::string>{"migration 6"});
    hooks.screenCalls.clear();
    goAway(900.0);
    EXPECT_EQ(hooks.screenCalls, (std::vector<std::string>{"migration 6", "clear", "push 30", "run scene"}));
}

TEST_F(AppStateManagerTest, BecomingActivePausesARunningGameOnce) {
    appState()->onDidBecomeActive();
    EXPECT_TRUE(hooks.screenCalls.empty());
    hooks.running = true;
    appState()->onWillResignActive();
    // Two become-active events after one resign must give a single "pause run": a second
    // become-active without a new resign does not pause again.
    appState()->onDidBecomeActive();
    appState()->onDidBecomeActive();
    EXPECT_EQ(hooks.screenCalls, std::vector<std::string>{"pause run"});
}

TEST_F(AppStateManagerTest, TheIconShowsTheMailboxOnlyOnceTheRecordIsRead) {
    VRKNotificationIOS* platform = VRKNotificationIOS::sharedNotification();
    platform->setApplicationIconBadgeNumber(2);
    appState()->onDidEnterBackground();
    EXPECT_EQ(platform->applicationIconBadgeNumber(), 2);
    TWLServerPlayer player;
    player.mailBoxCount = 4;
    hooks.me = player;
    appState()->onDidEnterBackground();
    EXPECT_EQ(platform->applicationIconBadgeNumber(), 2);
    // The change goes through hooks.me, not the local player. This third background is the first
    // to move the badge, to mailBoxCount.
    hooks.me->recordRead = true;
    appState()->onDidEnterBackground();
    EXPECT_EQ(platform->applicationIconBadgeNumber(), 4);
    // Kept as the platform keeps it.
    VRKNotificationIOS::purgeSharedNotification();
    EXPECT_EQ(VRKNotificationIOS::sharedNotification()->applicationIconBadgeNumber(), 4);
}

}  // namespace
