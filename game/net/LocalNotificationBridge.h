#pragma once

#include "game/foundation/VRKLocalNotificationItem.h"

namespace VRKLibrary {

// How the game reaches the platform's local notifications and icon badge.

// Repeat kinds of scheduleLocalNotification.
constexpr int kLocalNotificationRepeatNone = 0;
constexpr int kLocalNotificationRepeatWeekly = 1;
constexpr int kLocalNotificationRepeatEveryMinute = 2;

// Schedules the item at a time on the server's clock (seconds since 1970),
// moved onto the device's clock by their present difference; repeat kind 0
// none, 1 weekly, 2 every minute, anything else none. Replaces the
// notification of the same type.
void scheduleLocalNotification(const VRKLocalNotificationItem& item, double fireTime, int repeatKind);
void cancelLocalNotification(int type);
void cancelAllLocalNotifications();
void setAppBadgeNumber(int number);

}  // namespace VRKLibrary
