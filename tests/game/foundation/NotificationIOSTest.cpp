/*
 * Checks that VRKNotificationIOS keeps its schedule and icon badge in a file under the data home
 * and rebuilds them when the shared instance is purged and created again. The fixture points the
 * data home at a temporary folder, and restart purges the singleton so that the next platform()
 * call reads the file. The tests cover replacing and cancelling by type and reading a file with
 * bad lines. They also cover setting aside files that are damaged, too large or cannot be opened.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/EngineState.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/VRKNotificationIOS.h"

using engine::PlatformDirectories;
using testsupport::TemporaryFolder;

namespace {

class NotificationIOSTest : public ::testing::Test {
protected:
    // Every test gets its own empty folder, so no schedule file exists until the code writes one.
    void SetUp() override { PlatformDirectories::setDataHome(data.path()); }
    // Purging first drops the shared instance, so the next test starts from its own folder rather
    // than a schedule left in memory.
    void TearDown() override {
        VRKNotificationIOS::purgeSharedNotification();
        testsupport::forgetFilesAndStores();
    }

    static VRKNotificationIOS* platform() { return VRKNotificationIOS::sharedNotification(); }
    // Another run of the program: the schedule comes from the file again.
    static void restart() { VRKNotificationIOS::purgeSharedNotification(); }
    // The action is always "OK" and the sound is empty unless given; the first test shows an empty
    // sound stored as kDefaultSoundName.
    static VRKLocalNotificationItem item(int type, const std::string& text, const std::string& sound = "") {
        return VRKLocalNotificationItem{type, text, "OK", sound};
    }
    // Types come in the order scheduledLocalNotifications gives, which the expectations show as
    // ascending.
    static std::vector<int> types() {
        std::vector<int> list;
        for (const auto& notification : platform()->scheduledLocalNotifications()) {
            list.push_back(notification.type);
        }
        return list;
    }

    TemporaryFolder data;
};

TEST_F(NotificationIOSTest, OneNotificationOfATypeIsKeptAcrossARestart) {
    // Type 3 is scheduled twice, and the second call replaces the first. After the restart one
    // type-3 entry remains, holding the later text, date and repeat.
    platform()->scheduleNotificationWithItem(item(3, "first"), 1000.5, VRKNotificationIOS::kRepeatWeek);
    platform()->scheduleNotificationWithItem(item(1, "lives", "chime.caf"), 2000.0, VRKNotificationIOS::kRepeatNone);
    platform()->scheduleNotificationWithItem(item(3, "second \"line\"\nnext"), 1700000000.25,
                                             VRKNotificationIOS::kRepeatMinute);
    platform()->setApplicationIconBadgeNumber(7);
    restart();
    EXPECT_EQ(types(), (std::vector<int>{1, 3}));
    const auto* replaced = platform()->findScheduled(3);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->alertBody, "second \"line\"\nnext");
    EXPECT_EQ(replaced->alertAction, "OK");
    EXPECT_DOUBLE_EQ(replaced->fireDate, 1700000000.25);
    EXPECT_EQ(replaced->repeatInterval, VRKNotificationIOS::kRepeatMinute);
    EXPECT_EQ(replaced->soundName, VRKNotificationIOS::kDefaultSoundName);
    // Each notification carries badge number 1 and repeats its type and fire date in the user
    // info; the app badge of 7 is kept apart from these.
    EXPECT_EQ(replaced->badgeNumber, 1);
    EXPECT_EQ(replaced->userInfoType, 3);
    EXPECT_DOUBLE_EQ(replaced->userInfoFireDate, 1700000000.25);
    EXPECT_EQ(platform()->findScheduled(1)->soundName, "chime.caf");
    EXPECT_EQ(platform()->applicationIconBadgeNumber(), 7);

    platform()->cancelScheduledLocalNotificationForType(3);
    // Cancelling type 4, which was never scheduled, leaves the rest as they were.
    platform()->cancelScheduledLocalNotificationForType(4);
    restart();
    EXPECT_EQ(types(), std::vector<int>{1});
    platform()->cancelAllScheduledLocalNotifications();
    restart();
    EXPECT_TRUE(types().empty());
    // Cancelling all notifications does not reset the app badge.
    EXPECT_EQ(platform()->applicationIconBadgeNumber(), 7);
}

TEST_F(NotificationIOSTest, ADamagedFileKeepsWhatCanStillBeRead) {
    VRKNotificationIOS::Schedule schedule;
    for (int type : {1, 2, 5}) {
        VRKNotificationIOS::ScheduledNotification notification;
        notification.type = type;
        notification.userInfoType = type;
        notification.fireDate = 100.0 * type;
        notification.userInfoFireDate = 100.0 * type;
        notification.alertBody = "text " + std::to_string(type);
        schedule[type] = notification;
    }
    // serialize writes fields as lines such as "double 2.fireDate ...", with the badge given as 3;
    // the edits below rely on that layout.
    std::string text = VRKNotificationIOS::serialize(schedule, 3);
    // Type 2 loses its fire date, type 5 claims another type in its user info.
    const auto replaceLine = [&text](const std::string& start, const std::string& line) {
        const std::size_t at = text.find(start);
        ASSERT_NE(at, std::string::npos) << start;
        // Replaces from the field's start up to, but not including, the line's newline, so the
        // following lines stay intact; a failing ASSERT here only leaves the lambda.
        text.replace(at, text.find('\n', at) - at, line);
    };
    replaceLine("double 2.fireDate ", "double 2.fireDate abc");
    replaceLine("int 5.notificationType ", "int 5.notificationType 4");
    // Three more bad lines: one with no fields, a badge too large for an int, and a string line
    // that names no field.
    text += "garbage without fields\nint badge 99999999999\nstring 7 no-field\n";
    data.write(VRKNotificationIOS::kFileName, text);
    // Loading keeps only the intact type 1 and reads the badge as 0 rather than the 3 that was
    // serialized.
    EXPECT_EQ(types(), std::vector<int>{1});
    EXPECT_EQ(platform()->findScheduled(1)->alertBody, "text 1");
    EXPECT_EQ(platform()->applicationIconBadgeNumber(), 0);
    int badge = -1;
    int bad = 0;
    // Parsing the same text directly counts the bad lines through the last argument; at least four
    // were put in.
    VRKNotificationIOS::parse(text, &badge, &bad);
    EXPECT_GE(bad, 4);

    // Not ours at all: nothing is scheduled, and the next change writes a good file.
    restart();
    // One byte over kMaxFileSize is enough for the file to be taken as not a schedule file at all.
    data.write(VRKNotificationIOS::kFileName, std::string(VRKNotificationIOS::kMaxFileSize + 1, 'x'));
    EXPECT_TRUE(types().empty());
    platform()->scheduleNotificationWithItem(item(2, "again"), 5.0, VRKNotificationIOS::kRepeatNone);
    restart();
    EXPECT_EQ(types(), std::vector<int>{2});
    // Neither the damaged file nor the one too large to be ours was lost.
    EXPECT_EQ(data.read(std::string(VRKNotificationIOS::kFileName) + ".damaged-1"), text);
    EXPECT_EQ(data.read(std::string(VRKNotificationIOS::kFileName) + ".unreadable-1").size(),
              VRKNotificationIOS::kMaxFileSize + 1);

    // One that cannot be opened at all (a link to itself) is set aside too.
    restart();
    const std::string path = data.path() + "/" + VRKNotificationIOS::kFileName;
    std::filesystem::remove(path);
    // The link names the file itself in the same folder, so opening it loops and fails.
    ASSERT_EQ(::symlink(VRKNotificationIOS::kFileName, path.c_str()), 0);
    EXPECT_TRUE(types().empty());
    platform()->scheduleNotificationWithItem(item(3, "third"), 5.0, VRKNotificationIOS::kRepeatNone);
    // The link is set aside as a link, numbered 2 because an unreadable-1 already exists.
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".unreadable-2"));
    restart();
    EXPECT_EQ(types(), std::vector<int>{3});
}

}  // namespace
