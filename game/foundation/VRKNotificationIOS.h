#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/foundation/VRKLocalNotificationItem.h"

// The platform's local notifications and icon badge. There is no notification
// service here: the schedule is kept in a file of ours in the data home
// ("LocalNotifications.txt", the platform user defaults' format), so it is
// still there after a restart, and the badge is a recorded number. Nothing is
// ever shown. Main thread only.
class VRKNotificationIOS {
public:
    static constexpr const char* kFileName = "LocalNotifications.txt";
    static constexpr const char* kDefaultSoundName = "default";
    // A larger file is not ours.
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    // Calendar units of the repeat interval.
    static constexpr int kRepeatNone = 0;
    static constexpr int kRepeatWeek = 1;
    static constexpr int kRepeatMinute = 2;

    // What the platform holds for one scheduled notification.
    struct ScheduledNotification {
        int type = 0;
        // Seconds since 1970 on the device's clock.
        double fireDate = 0.0;
        int repeatInterval = kRepeatNone;
        std::string alertBody;
        std::string alertAction;
        std::string soundName;
        int badgeNumber = 1;
        // The user info: "notificationType" and "notificationFireDate".
        int userInfoType = 0;
        double userInfoFireDate = 0.0;
    };

    // Read from the data home's file on first use.
    static VRKNotificationIOS* sharedNotification();
    // Forgets the shared instance; the next use reads the file again (tests
    // use it as a restart).
    static void purgeSharedNotification();

    // Cancels every notification of the item's type, then schedules the item
    // at the time (seconds since 1970, device time) with badge 1.
    void scheduleNotificationWithItem(const VRKLocalNotificationItem& item, double fireTimeInSeconds,
                                      int repeatInterval);
    void cancelScheduledLocalNotificationForType(int type);
    void cancelAllScheduledLocalNotifications();
    static double convertTimeIntervalToDate(double seconds) { return seconds; }

    // Ordered by type.
    std::vector<ScheduledNotification> scheduledLocalNotifications() const;
    // Null when none of the type is scheduled.
    const ScheduledNotification* findScheduled(int type) const;

    void setApplicationIconBadgeNumber(int number);
    int applicationIconBadgeNumber() const { return m_badgeNumber; }

    // The file's text for a schedule and a badge, and back; entries that
    // cannot be read are left out and counted in *badEntries.
    using Schedule = std::map<int, ScheduledNotification>;
    static std::string serialize(const Schedule& scheduled, int badgeNumber);
    static Schedule parse(const std::string& text, int* badgeNumber, int* badEntries);

    VRKNotificationIOS(const VRKNotificationIOS&) = delete;
    VRKNotificationIOS& operator=(const VRKNotificationIOS&) = delete;

private:
    VRKNotificationIOS() = default;

    void load();
    void save() const;

    std::string m_path;
    Schedule m_scheduled;
    int m_badgeNumber = 0;
    // The file is there but could be neither read nor set aside: never written over.
    bool m_saveRefused = false;
};
