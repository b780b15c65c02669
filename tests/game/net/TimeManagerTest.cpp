/*
 * Drives the game clock singleton against a scripted peer whose /check/serverTime.vq route returns
 * kServerTimeAnswer. The device clock is replaced by the fixture's deviceNow, so tests move device
 * time by assignment. A server answer syncs the clock, sets the next and previous weekly reset
 * times and writes them to the user-default store, which tests read back through a freshly opened
 * store. Going to background and foreground saves and reapplies the server-device difference.
 * Later tests cover delegate ticks driven by the scheduler, and conversion and GMT calendar
 * helpers that change TZ while they run.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKTimeUtility.h"
#include "tests/game/net/GameServerFixture.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace VRKLibrary;
using nettest::GameServerFixture;
using nettest::RecordingListener;

namespace {

// Millisecond values as the server sends them; the first test reads 1500 back as 1.5 seconds.
constexpr char kServerTimeAnswer[] = R"({"data": {"timeMillis": 1500, "nextResetTime": 2000}})";

class TimeManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        peer->setScript(std::string(R"({"routes": {"/check/serverTime.vq": )") + kServerTimeAnswer + "}}");
    }

    // Each call reinstalls the device clock on the singleton, so tests may call clock() repeatedly
    // and still read deviceNow.
    TWLTimeManager* clock() {
        TWLTimeManager* made = TWLTimeManager::getInstance();
        made->setDeviceClock([this] { return deviceNow; });
        return made;
    }

    // What a new run of the program reads from the store's file.
    static std::string storedText(const char* key) {
        // Reading a reopened store checks what reached the file, not only what the shared instance
        // holds. "(missing)" marks an absent key.
        return testsupport::reopenedUserDefault()->getStringForKey(key, "(missing)");
    }

    // Every member is a GEString, so applyServerTime must parse numbers from text, which the
    // rejection cases rely on.
    static GEDictionary* answer(std::initializer_list<std::pair<const char*, const char*>> members) {
        GEDictionary* data = GEDictionary::create();
        for (const auto& member : members) {
            data->setObject(GEString::create(member.second), member.first);
        }
        return data;
    }

    std::size_t serverTimeRequests() const {
        return static_cast<std::size_t>(peer->countRequests("/check/serverTime.vq"));
    }

    // Device time in seconds. With timeMillis 1500750, the saved difference is 1500.75 - 1000 =
    // 500.75.
    double deviceNow = 1000.0;
};

TEST_F(TimeManagerTest, AServerAnswerSetsTheClockBeforeTheOtherListenersHearOfIt) {
    double timeSeenByListener = -1.0;
    RecordingListener loading("loading", &heard);
    // The listener samples the clock inside its own answer callback. Reading 1.5 there proves the
    // time was applied before other listeners ran.
    loading.onAnswer = [&](VRKHttpRequest*) { timeSeenByListener = clock()->getCurrentTime(); };
    clock()->requestServerTime(listeners({&loading}));
    ASSERT_TRUE(runUntilHeard(1)) << peer->errors();

    EXPECT_DOUBLE_EQ(timeSeenByListener, 1.5);
    EXPECT_TRUE(clock()->isSynced());
    EXPECT_DOUBLE_EQ(clock()->getNextResetTime(), 3.0);
    // First start ever: nothing to show for a past week.
    EXPECT_DOUBLE_EQ(clock()->getPrevResetTime(), 3.0);
    // The file already holds the new reset, written with six decimals, as the previous one for the
    // next start.
    EXPECT_EQ(storedText(TWLTimeManager::kPrevResetTimeKey), "3.000000");
}

TEST_F(TimeManagerTest, AWeekThatEndedWhileTheGameWasClosedIsShownUntilAcknowledged) {
    GEUserDefault::sharedUserDefault()->setDoubleForKey(TWLTimeManager::kPrevResetTimeKey, 500.0);
    EXPECT_DOUBLE_EQ(clock()->getPrevResetTime(), 500.0);
    // The previous reset stays 500 in memory so the missed week can be shown. The file already
    // holds 3.0, so a restart would not show that week again.
    ASSERT_TRUE(clock()->applyServerTime(answer({{"timeMillis", "1500"}, {"nextResetTime", "2000"}})));
    EXPECT_DOUBLE_EQ(clock()->getPrevResetTime(), 500.0);
    EXPECT_DOUBLE_EQ(clock()->getNextResetTime(), 3.0);
    EXPECT_EQ(storedText(TWLTimeManager::kPrevResetTimeKey), "3.000000");

    // Acknowledging moves the in-memory previous reset up to the stored value.
    clock()->acknowledgeWeeklyReset();
    EXPECT_DOUBLE_EQ(clock()->getPrevResetTime(), 3.0);
}

TEST_F(TimeManagerTest, TheWeeklyResetAdvancesOncePerServerAnswer) {
    // A player whose third field is false counts as online, as the returning test shows, so an
    // advance may ask the server.
    TWLHttpRequestManager::getInstance()->setPlayer(ServerPlayer{1, 5, false});
    RecordingListener lobby("lobby", &heard);
    clock()->requestServerTime(listeners({&lobby}));
    ASSERT_TRUE(runUntilHeard(1));

    // The first advance moves the next reset by one week, disarms and asks the server again. The
    // second advance, with no answer in between, changes nothing.
    clock()->advanceWeeklyReset();
    clock()->advanceWeeklyReset();
    EXPECT_DOUBLE_EQ(clock()->getNextResetTime(), 3.0 + TWLTimeManager::kWeekSeconds);
    // The first advance asked the server again; its answer arms one more.
    ASSERT_TRUE(runFramesUntil([&] { return serverTimeRequests() == 2 && clock()->getNextResetTime() == 3.0; }));
    // The answer set the next reset back to the server's 3.0 and re-armed the clock, so this
    // advance moves it again; three requests have been sent so far.
    clock()->advanceWeeklyReset();
    EXPECT_DOUBLE_EQ(clock()->getNextResetTime(), 3.0 + TWLTimeManager::kWeekSeconds);

    // Without an answer, nothing moves and nobody is asked.
    TWLHttpRequestManager::getInstance()->setPlayer(std::nullopt);
    // The answer to the third request still lands and re-arms the clock. The following advance
    // moves the reset but asks nobody, and the one after it moves nothing.
    ASSERT_TRUE(runFramesUntil([&] { return clock()->getNextResetTime() == 3.0; }));
    clock()->advanceWeeklyReset();
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_EQ(serverTimeRequests(), 3u);
    clock()->advanceWeeklyReset();
    EXPECT_DOUBLE_EQ(clock()->getNextResetTime(), 3.0 + TWLTimeManager::kWeekSeconds);
}

TEST_F(TimeManagerTest, AnAnswerWithoutBelievableTimesLeavesTheClockAlone) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> members;
    };
    // Each case lacks a member, has zero or a negative value, holds text that is not a plain whole
    // number, or is out of range. Each must be rejected without touching the time or the synced
    // flag.
    const Case cases[] = {
        {"no members", {}},
        {"no next reset", {{"timeMillis", "1500"}}},
        {"no time", {{"nextResetTime", "2000"}}},
        {"zero", {{"timeMillis", "0"}, {"nextResetTime", "2000"}}},
        {"negative", {{"timeMillis", "1500"}, {"nextResetTime", "-2000"}}},
        {"not a number", {{"timeMillis", "soon"}, {"nextResetTime", "2000"}}},
        {"trailing text", {{"timeMillis", "1500ms"}, {"nextResetTime", "2000"}}},
        {"after the year 9999", {{"timeMillis", "253402300800000"}, {"nextResetTime", "2000"}}},
        {"beyond 64 bits", {{"timeMillis", "1500"}, {"nextResetTime", "99999999999999999999999"}}},
    };
    TWLTimeManager* time = clock();
    const double before = time->getCurrentTime();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        GEDictionary* data = GEDictionary::create();
        for (const auto& member : each.members) {
            data->setObject(GEString::create(member.second), member.first);
        }
        EXPECT_FALSE(time->applyServerTime(data));
        EXPECT_DOUBLE_EQ(time->getCurrentTime(), before);
        EXPECT_FALSE(time->isSynced());
    }
    EXPECT_FALSE(time->applyServerTime(nullptr));
    // A rejected answer never writes the previous-reset key.
    EXPECT_EQ(storedText(TWLTimeManager::kPrevResetTimeKey), "(missing)");

    // Through the server: not applied, so not armed either.
    peer->setScript(R"({"routes": {"/check/serverTime.vq": {"data": {"result": "ok"}}}})");
    // An answer without time members still reaches the listener. The clock keeps device time
    // (deviceNow is 1000) and stays unsynced, so advanceWeeklyReset is not armed and the next
    // reset stays put.
    RecordingListener loading("loading", &heard);
    time->requestServerTime(listeners({&loading}));
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_FALSE(time->isSynced());
    EXPECT_GT(time->getCurrentTime(), 100.0);
    const double nextReset = time->getNextResetTime();
    time->advanceWeeklyReset();
    EXPECT_DOUBLE_EQ(time->getNextResetTime(), nextReset);
}

TEST_F(TimeManagerTest, ASyncedClockSavesTheDifferenceAndComesBackToIt) {
    TWLTimeManager* time = clock();
    ASSERT_TRUE(time->applyServerTime(answer({{"timeMillis", "1500750"}, {"nextResetTime", "2000000"}})));
    time->onEnterBackground();
    // Background time is the synced current time: 1000 of device time plus the 500.75 difference.
    EXPECT_DOUBLE_EQ(time->getBackgroundTime(), 1500.75);
    // With its fraction, and on disk at once: the process may never come back.
    EXPECT_EQ(storedText(TWLTimeManager::kDiffKey), "500.750000");

    // Foreground reapplies the saved difference: 4000 + 500.75 = 4500.75. The clock still counts
    // as unsynced until a new answer arrives.
    deviceNow = 4000.0;
    time->onEnterForeground();
    EXPECT_DOUBLE_EQ(time->getCurrentTime(), 4500.75);
    EXPECT_FALSE(time->isSynced());

    // A second return without a server answer between takes the device time.
    time->onEnterBackground();
    // Being unsynced, the second background step saved no difference, so the return takes the raw
    // device time, 6000.
    deviceNow = 6000.0;
    time->onEnterForeground();
    EXPECT_DOUBLE_EQ(time->getCurrentTime(), 6000.0);
}

TEST_F(TimeManagerTest, AClockNotSyncedWritesNothingAndTakesTheDeviceTime) {
    TWLTimeManager* time = clock();
    time->onEnterBackground();
    // An unsynced clock writes no difference key.
    EXPECT_EQ(storedText(TWLTimeManager::kDiffKey), "(missing)");
    deviceNow = 2000.0;
    time->onEnterForeground();
    EXPECT_DOUBLE_EQ(time->getCurrentTime(), 2000.0);
}

TEST_F(TimeManagerTest, OnlyAPlayerWhoIsOnlineAsksForTheTimeOnReturning) {
    struct Case {
        const char* name;
        // A player whose third field is true is offline.
        std::optional<ServerPlayer> me;
        std::size_t requests;
    };
    const Case cases[] = {
        {"nobody", std::nullopt, 0},
        {"offline", ServerPlayer{3, 4, true}, 0},
        {"online", ServerPlayer{3, 4, false}, 1},
    };
    // Requests accumulate on one peer across cases, so expected is a running total: 0, 0, then 1.
    std::size_t expected = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TWLHttpRequestManager::getInstance()->setPlayer(each.me);
        clock()->onEnterBackground();
        clock()->onEnterForeground();
        expected += each.requests;
        if (each.requests > 0) {
            // Waiting for sync proves the online request was answered before its count is checked.
            ASSERT_TRUE(runFramesUntil([&] { return clock()->isSynced(); }));
        } else {
            // Without a request, 100 ms of frames give any stray one time to arrive before the
            // count is compared.
            runFramesFor(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(serverTimeRequests(), expected);
    }
}

// A delegate that writes down its ticks and may change the clock's list.
class TickRecorder : public VRKTimeManagerDelegate {
public:
    TickRecorder(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void onTimeTick(float elapsed) override {
        // Elapsed seconds are logged as rounded milliseconds; 0.25 becomes "a 250".
        m_log->push_back(m_name + " " + std::to_string(static_cast<int>(std::lround(elapsed * 1000))));
        if (action) {
            const auto run = action;  // the action may replace itself
            // Calling the stored action after it assigned nullptr to itself would destroy the
            // running lambda; the copy outlives that.
            run();
        }
    }
    std::function<void()> action;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

TEST_F(TimeManagerTest, TheClockRunsWithTheFramesAndTellsItsDelegates) {
    TWLTimeManager* time = clock();
    std::vector<std::string> ticks;
    TickRecorder a("a", &ticks);
    TickRecorder b("b", &ticks);
    TickRecorder c("c", &ticks);
    // a is registered twice and ticks twice per update, so duplicates are kept.
    time->addDelegate(&a);
    time->addDelegate(&b);
    time->addDelegate(&a);
    // a removes b before b's turn and adds c, which waits for the next tick.
    a.action = [&] {
        time->removeDelegate(&b);
        time->addDelegate(&c);
        a.action = nullptr;
    };
    const double start = time->getCurrentTime();
    scheduler->update(0.25f);
    // a's first tick removed b before its turn and cleared its own action, so the second a tick
    // changes nothing. c, added mid-tick, is not ticked in this update.
    EXPECT_EQ(ticks, (std::vector<std::string>{"a 250", "a 250"}));
    EXPECT_DOUBLE_EQ(time->getCurrentTime(), start + 0.25);

    ticks.clear();
    scheduler->update(0.5f);
    EXPECT_EQ(ticks, (std::vector<std::string>{"a 500", "a 500", "c 500"}));
    // A single removeDelegate drops every copy of a, since the next update logs nothing.
    time->removeDelegate(&a);
    time->removeDelegate(&c);
    scheduler->update(0.5f);
    EXPECT_EQ(ticks.size(), 3u);
    // The clock advances on every update, with or without delegates: 0.25 + 0.5 + 0.5 = 1.25.
    EXPECT_DOUBLE_EQ(time->getCurrentTime(), start + 1.25);
}

TEST(TimeConversionTest, MillisecondsAndSecondsConvertAsTheServerCounts) {
    struct Case {
        double seconds;
        std::int64_t millis;
    };
    // secondsToMillis drops the fraction toward zero before scaling: 1.9 gives 1000, -1.9 gives
    // -1000, and 0.999 gives 0.
    const Case toMillis[] = {{1.9, 1000}, {-1.9, -1000}, {0.999, 0}, {1700000000.75, 1700000000000}};
    for (const Case& each : toMillis) {
        SCOPED_TRACE(each.seconds);
        EXPECT_EQ(secondsToMillis(each.seconds), each.millis);
    }
    // NaN gives 0, and out-of-range values keep their sign rather than wrapping.
    EXPECT_EQ(secondsToMillis(std::nan("")), 0);
    EXPECT_GT(secondsToMillis(1e300), 0);
    EXPECT_LT(secondsToMillis(-1e300), 0);
    EXPECT_DOUBLE_EQ(millisToSeconds(1500), 1.5);
    EXPECT_DOUBLE_EQ(millisToSeconds(-250), -0.25);
}

TEST(TimeUtilityTest, CalendarComponentsAreInGmt) {
    // Set against the device's own zone: GMT must not move.
    ::setenv("TZ", "KST-9", 1);
    struct Case {
        double seconds;
        int week, day, hour, minute, sec;
    };
    // The case at -1.0 lands on the previous day at 23:59:59, so negative times are floored rather
    // than truncated toward zero.
    const Case cases[] = {
        {0.0, 5, 1, 0, 0, 0},                  // Thursday 1 January 1970
        {1700000000.9, 3, 14, 22, 13, 20},     // Tuesday 14 November 2023
        {-1.0, 4, 31, 23, 59, 59},             // Wednesday 31 December 1969
        {951782400.0, 3, 29, 0, 0, 0},         // Tuesday 29 February 2000
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.seconds);
        // Outputs start at -1 so an output that is never written fails the comparison.
        int week = -1, day = -1, hour = -1, minute = -1, sec = -1;
        VRKTimeUtility::dateComponentsFromGMT(each.seconds, &week, &day, &hour, &minute, &sec);
        EXPECT_EQ(week, each.week);
        EXPECT_EQ(day, each.day);
        EXPECT_EQ(hour, each.hour);
        EXPECT_EQ(minute, each.minute);
        EXPECT_EQ(sec, each.sec);
    }
    int hour = -1;
    // Null pointers skip components; only the hour is asked for, and 5 × 3600 s gives 5.
    VRKTimeUtility::dateComponentsFromGMT(3600.0 * 5, nullptr, nullptr, &hour, nullptr, nullptr);
    EXPECT_EQ(hour, 5);
    ::unsetenv("TZ");
}

TEST(TimeUtilityTest, TheDeviceZoneIsMeasuredEastOfGmt) {
    struct Case {
        const char* zone;
        int seconds;
    };
    // POSIX TZ strings give the offset west of GMT, so KST-9 is 9 h east, 32400 s. EST5 gives
    // -18000, and IST-5:30 includes minutes, 19800.
    const Case cases[] = {{"KST-9", 32400}, {"EST5", -18000}, {"UTC0", 0}, {"IST-5:30", 19800}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.zone);
        ::setenv("TZ", each.zone, 1);
        EXPECT_EQ(VRKTimeUtility::getDeviceTimeZoneDistanceFromGMT(), each.seconds);
    }
    ::unsetenv("TZ");
}

}  // namespace
