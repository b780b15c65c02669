/*
 * Checks how TWLNotificationManager turns the player's state and the server clock into five local
 * notifications on the VRKNotificationIOS platform, and how it sends the push token and a
 * friend-passed setting to the push host. SetUp puts the device at GMT+9, runs the device clock
 * 100 s ahead of the server's, hands the request manager a player, fills a NotificationPlayer and
 * switches notifications on; TearDown puts TZ back. syncClock gives the time manager the server's
 * time and next reset, and scheduledTypes reads back the platform's types in its order. Fire dates
 * are checked as server times plus kDeviceAhead.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/net/GameServerFixture.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/foundation/VRKNotificationIOS.h"
#include "game/net/TWLHttpPushTokenRequest.h"
#include "game/net/TWLNotificationManager.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;
using nettest::GameServerFixture;
using nettest::RecordingListener;
using Scheduled = VRKNotificationIOS::ScheduledNotification;

namespace {

// 2013-06-10 12:00:00 GMT and the next weekly reset, 2013-06-16 15:00:00 GMT.
constexpr double kServerNow = 1370865600.0;
// 529200 s, a little over six days, lie between kServerNow and kReset.
constexpr double kReset = 1371394800.0;
// The device's clock runs this far ahead of the server's.
constexpr double kDeviceAhead = 100.0;

class NotificationManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // A failed or skipped base SetUp returns before TZ and the singletons are touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        if (const char* zone = std::getenv("TZ")) {
            m_oldZone = zone;
        }
        // The device sits at GMT+9.
        setenv("TZ", "KST-9", 1);
        tzset();
        // Dropping the device-info singleton makes it be built anew from the scripted device.
        testsupport::forgetSingletons<VRKDeviceInfoManager>();
        TWLTimeManager* clock = TWLTimeManager::getInstance();
        // Taken off the scheduler, the clock is not updated by the frames the tests run, and the
        // device clock below always reads 100 s past the server's time.
        scheduler->unscheduleUpdateForTarget(clock);
        clock->setDeviceClock([clock] { return clock->getCurrentTime() + kDeviceAhead; });
        registerEmptyScreens();
        // The requests carry the player the account handed down.
        TWLHttpRequestManager::getInstance()->setPlayer(ServerPlayer{42, 7, false});
        // Three lives restored 100 s before the server's now, a login type 5 player at rank 0 of
        // three users, and a read record: the state under which all five notifications are
        // scheduled.
        NotificationPlayer player;
        player.memberSeq = 42;
        player.loginType = 5;
        player.recordRead = true;
        player.lifeCount = 3;
        player.lifeRestoredTime = secondsToMillis(kServerNow - 100.0);
        player.rank = 0;
        player.userCount = 3;
        me = player;
        // Each test starts with the switch on; the switch test turns it off itself.
        manager()->setNotificationsEnabled(true);
    }
    void TearDown() override {
        testsupport::forgetSingletons<VRKDeviceInfoManager>();
        if (m_oldZone) {
            setenv("TZ", m_oldZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        GameServerFixture::TearDown();
    }

    std::string extraSettings() const override {
        return "http_connect_timeout = 5\nhttp_read_timeout = 10\npush_server_url = " + peer->baseUrl() + "push/\n";
    }

    static TWLNotificationManager* manager() { return TWLNotificationManager::getInstance(); }
    static VRKNotificationIOS* platform() { return VRKNotificationIOS::sharedNotification(); }
    static void syncClock(double now, double nextReset) {
        engine::GEDictionary* answer = engine::GEDictionary::create();
        answer->setObject(engine::GEString::create(std::to_string(secondsToMillis(now))), "timeMillis");
        // The clock adds the second itself.
        answer->setObject(engine::GEString::create(std::to_string(secondsToMillis(nextReset - 1.0))),
                          "nextResetTime");
        ASSERT_TRUE(TWLTimeManager::getInstance()->applyServerTime(answer));
    }
    // Lists the types in the platform's order, which the tests expect to be ascending.
    static std::vector<int> scheduledTypes() {
        std::vector<int> types;
        for (const Scheduled& notification : platform()->scheduledLocalNotifications()) {
            types.push_back(notification.type);
        }
        return types;
    }

    // Scripted device state; the simulator test sets its platform name.
    gametest::ScriptedDevicePlatform device;
    std::optional<NotificationPlayer> me;

private:
    std::optional<std::string> m_oldZone;
};

TEST_F(NotificationManagerTest, TheFiveNotificationsFireAtTheirTimes) {
    syncClock(kServerNow, kReset);
    manager()->scheduleLocalNotifications(me);
    struct Expected {
        int type;
        double serverFireTime;
        int repeat;
        const char* alert;
    };
    // Fire times are server times. 86100 s is a day less five minutes, 604800 s is a week, and
    // 100800 s is twenty-eight hours before the reset. 965 s is 960 s for the two lives plus the 5
    // s margin.
    const Expected expected[] = {
        // Two lives missing since 100 s ago, and 5 s to be sure.
        {1, kServerNow - 100.0 + 965.0, VRKNotificationIOS::kRepeatNone, "All your lives are back! Let's run!"},
        // 22:00 at GMT+9 on the reset's day: seven hours after 15:00 GMT, less nine.
        {2, kReset - 7200.0, VRKNotificationIOS::kRepeatWeek,
         "The weekly tournament has begun. How far will you run?"},
        {3, kServerNow + 604800.0, VRKNotificationIOS::kRepeatWeek,
         "Don't let your Tallowmere skills go stale. Get back in the game!"},
        {4, kServerNow + 86100.0, VRKNotificationIOS::kRepeatNone,
         "Someone Outranked you in Tallowmere 2! Watch out!"},
        {5, kReset - 100800.0, VRKNotificationIOS::kRepeatWeek,
         "Not much time left in the weekly tournament! Get going!"},
    };
    const std::vector<Scheduled> scheduled = platform()->scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(expected[i].type);
        const Scheduled& notification = scheduled[i];
        EXPECT_EQ(notification.type, expected[i].type);
        // Each fire date is the server time plus 100 s, since the platform is scheduled on the
        // device's clock.
        EXPECT_DOUBLE_EQ(notification.fireDate, expected[i].serverFireTime + kDeviceAhead);
        EXPECT_EQ(notification.repeatInterval, expected[i].repeat);
        EXPECT_EQ(notification.alertBody, expected[i].alert);
        EXPECT_EQ(notification.alertAction, "OK");
        EXPECT_EQ(notification.soundName, VRKNotificationIOS::kDefaultSoundName);
        EXPECT_EQ(notification.badgeNumber, 1);
        EXPECT_EQ(notification.userInfoType, expected[i].type);
        EXPECT_DOUBLE_EQ(notification.userInfoFireDate, notification.fireDate);
    }

    // Entering the background again replaces each one.
    syncClock(kServerNow + 60.0, kReset);
    manager()->scheduleLocalNotifications(me);
    ASSERT_EQ(scheduledTypes(), (std::vector<int>{1, 2, 3, 4, 5}));
    // The weekly reminder moves with the clock: now is 60 s later, so it fires 60 s later.
    EXPECT_DOUBLE_EQ(platform()->findScheduled(3)->fireDate, kServerNow + 60.0 + 604800.0 + kDeviceAhead);

    // The platform keeps them across a restart.
    VRKNotificationIOS::purgeSharedNotification();
    ASSERT_EQ(scheduledTypes(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_DOUBLE_EQ(platform()->findScheduled(3)->fireDate, kServerNow + 60.0 + 604800.0 + kDeviceAhead);
    EXPECT_EQ(platform()->findScheduled(2)->alertBody, expected[1].alert);
}

TEST_F(NotificationManagerTest, FullLivesRemoveTheLivesNotification) {
    syncClock(kServerNow, kReset);
    manager()->scheduleLocalNotifications(me);
    ASSERT_NE(platform()->findScheduled(1), nullptr);
    // Five lives are full, so nothing is due for them.
    me->lifeCount = 5;
    manager()->scheduleLocalNotifications(me);
    EXPECT_EQ(platform()->findScheduled(1), nullptr);
    EXPECT_EQ(scheduledTypes(), (std::vector<int>{2, 3, 4, 5}));
    // Without the player's record the lives are not known: nothing is touched.
    me->lifeCount = 2;
    me->recordRead = false;
    // With recordRead false, type 1 stays absent rather than being scheduled for two missing
    // lives.
    manager()->scheduleLivesNotification(me);
    EXPECT_EQ(platform()->findScheduled(1), nullptr);
}

TEST_F(NotificationManagerTest, OnlyAGuestAtTheTopIsToldOfBeingOutranked) {
    syncClock(kServerNow, kReset);
    struct Case {
        const char* name;
        int loginType;
        int rank;
        int users;
        bool recordRead;
        bool scheduled;
    };
    // Login type 5 at rank 0 with other users gets an alert a day less five minutes ahead, and
    // types 6 and 7 have theirs removed. Type 2 or an unread record keep the seeded entry.
    const Case cases[] = {
        {"guest first of three", 5, 0, 3, true, true},
        {"guest second", 5, 1, 3, true, false},
        {"guest alone", 5, 0, 1, true, false},
        {"social network", 6, 0, 3, true, false},
        {"messenger", 7, 0, 3, true, false},
        // Other logins and unread records leave it as it was.
        {"offline login", 2, 0, 3, true, true},
        {"record not read", 6, 0, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VRKLocalNotificationItem earlier;
        earlier.type = TWLNotificationManager::kTypeOutranked;
        earlier.alertText = "earlier";
        // Seeds a stale outranked entry firing at 1.0, so a true result after a skip means this
        // entry was left alone.
        platform()->scheduleNotificationWithItem(earlier, 1.0, VRKNotificationIOS::kRepeatNone);
        me->loginType = c.loginType;
        me->rank = c.rank;
        me->userCount = c.users;
        me->recordRead = c.recordRead;
        manager()->scheduleOutrankedNotification(me);
        const Scheduled* outranked = platform()->findScheduled(TWLNotificationManager::kTypeOutranked);
        EXPECT_EQ(outranked != nullptr, c.scheduled);
        // Only a fresh entry for login type 5 has the new fire date; the other kept entries are
        // the seeded one.
        if (outranked != nullptr && c.loginType == 5) {
            EXPECT_DOUBLE_EQ(outranked->fireDate, kServerNow + 86100.0 + kDeviceAhead);
        }
    }
}

TEST_F(NotificationManagerTest, WhatIsScheduledDependsOnTheSwitchTheClockAndTheReset) {
    // The switch off: nothing at all.
    syncClock(kServerNow, kReset);
    manager()->setNotificationsEnabled(false);
    manager()->scheduleLocalNotifications(me);
    EXPECT_TRUE(scheduledTypes().empty());

    // Past the reset the tournament's start is not announced; its end still is.
    manager()->setNotificationsEnabled(true);
    // Now is 10 s past kReset, yet the reset passed is kReset itself. Type 2 drops, and type 5
    // stays at twenty-eight hours before kReset.
    syncClock(kReset + 10.0, kReset);
    manager()->scheduleLocalNotifications(me);
    EXPECT_EQ(scheduledTypes(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_DOUBLE_EQ(platform()->findScheduled(5)->fireDate, kReset - 100800.0 + kDeviceAhead);
}

// Without syncClock, only the lives and outranked notifications, which depend on the player, are
// scheduled.
TEST_F(NotificationManagerTest, BeforeTheServersTimeOnlyThePlayersOwnNotificationsAreScheduled) {
    manager()->scheduleLocalNotifications(me);
    EXPECT_EQ(scheduledTypes(), (std::vector<int>{1, 4}));
}

TEST_F(NotificationManagerTest, ThePushTokenGoesToThePushHostAsAnEscapedForm) {
    peer->setScript(R"({"routes": {"/push/5.vq": {"kind": "pushForm"}}})");
    // A token with &, =, a space, a plus and two non-ASCII bytes checks that each is
    // percent-encoded in the body yet decodes back unchanged.
    manager()->setPushToken("a&b=c d+\xC3\xA9");
    manager()->registerPushToken(me);
    ASSERT_TRUE(runFramesUntil([&] { return TWLHttpRequestManager::getInstance()->getPendingCount() == 0; }));
    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 1u);
    const testsupport::PeerRequest& sent = requests[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/push/5.vq");
    // Fields come in this fixed order. The space becomes %20 and the plus %2B, so a form parser
    // cannot confuse them, and gameVer is 1.32 printed with six decimals.
    const std::string expected =
        "M=42&N=KR&TOKEN=a%26b%3Dc%20d%2B%C3%A9&PID=5&pid=5.vq&memberSeq=42&currentLv=7&gameVer=1.320000&cc=KR";
    EXPECT_EQ(sent.body, expected);
    // Content-Length counts the escaped body's bytes, not the raw token's.
    EXPECT_EQ(sent.contentLength, static_cast<long>(expected.size()));
    ASSERT_TRUE(sent.hasForm) << sent.formError;
    const std::vector<std::pair<std::string, std::string>> form = {
        {"M", "42"},       {"N", "KR"},       {"TOKEN", "a&b=c d+\xC3\xA9"}, {"PID", "5"},  {"pid", "5.vq"},
        {"memberSeq", "42"}, {"currentLv", "7"}, {"gameVer", "1.320000"},    {"cc", "KR"},
    };
    EXPECT_EQ(sent.form, form);
    EXPECT_EQ(popupsShown(), 0);

    // A failed registration passes silently.
    peer->setScript(R"({"routes": {"/push/5.vq": {"kind": "pushForm", "status": 500}}})");
    manager()->registerPushToken(me);
    ASSERT_TRUE(runFramesUntil([&] { return TWLHttpRequestManager::getInstance()->getPendingCount() == 0; }));
    EXPECT_EQ(peer->requests().size(), 2u);
    EXPECT_EQ(popupsShown(), 0);
}

TEST_F(NotificationManagerTest, NoRegistrationOnASimulatorOrWithoutAToken) {
    peer->setScript(R"({"routes": {"/push/5.vq": {"kind": "pushForm"}}})");
    // No push service has given a token.
    manager()->registerPushToken(me);
    for (const char* simulator : {"iPhone Simulator", "iPad Simulator"}) {
        testsupport::forgetSingletons<VRKDeviceInfoManager>();
        // Each simulator name is set after the device info is forgotten, so the name is read anew.
        device.platform = simulator;
        manager()->setPushToken("0123abcd");
        manager()->registerPushToken(me);
    }
    // Nothing was queued, and 100 ms of frames confirm that no request reached the peer.
    EXPECT_EQ(TWLHttpRequestManager::getInstance()->getPendingCount(), 0u);
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(peer->requests().empty());
}

TEST_F(NotificationManagerTest, TheFriendPassedSettingGoesToTheGameServer) {
    RecordingListener screen("settings", &heard);
    // Sends flag 1 and waits until the listener hears the answer.
    manager()->setReceiveFriendPassedNotification(1, listeners({&screen}));
    ASSERT_TRUE(runUntilHeard(1));
    manager()->setNotificationsEnabled(false);
    // With the switch off, the setting goes to the same path as flag 0.
    manager()->sendNotificationSetting();
    ASSERT_TRUE(runFramesUntil([&] { return peer->requests().size() == 2; }));
    const auto requests = peer->requests();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].path, "/push/receiveFriendPassedNotification.vq");
        EXPECT_EQ(requests[i].formError, "");
        // params holds the sent fields as text with quoted keys and values, so each request is
        // matched on its flag.
        EXPECT_NE(requests[i].params.find(i == 0 ? R"("flag":"1")" : R"("flag":"0")"), std::string::npos);
    }
    EXPECT_EQ(heard[0].listener, "settings");
    EXPECT_EQ(heard[0].code, 200);
}

}  // namespace
