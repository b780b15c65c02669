/*
 * Passes the game's local-notification and badge calls to the shared VRKNotificationIOS instance,
 * first moving a fire time on the server's clock onto the device's clock.
 */
#include "game/net/LocalNotificationBridge.h"

#include "game/foundation/VRKNotificationIOS.h"
#include "game/net/TWLTimeManager.h"

namespace VRKLibrary {

void scheduleLocalNotification(const VRKLocalNotificationItem& item, double fireTime, int repeatKind) {
    const TWLTimeManager* clock = TWLTimeManager::getInstance();
    // The offset is device time minus server time: with the server at 1000, the device at 1010 and
    // a fire time of 2000, the device fires at 2010.
    const double deviceFireTime = fireTime + (clock->getDeviceTime() - clock->getCurrentTime());
    int interval = VRKNotificationIOS::kRepeatNone;
    // Only kinds 1 and 2 map to a repeat; 0 and every other value keep kRepeatNone.
    if (repeatKind == kLocalNotificationRepeatWeekly) {
        interval = VRKNotificationIOS::kRepeatWeek;
    } else if (repeatKind == kLocalNotificationRepeatEveryMinute) {
        interval = VRKNotificationIOS::kRepeatMinute;
    }
    VRKNotificationIOS::sharedNotification()->scheduleNotificationWithItem(item, deviceFireTime, interval);
}

void cancelLocalNotification(int type) {
    VRKNotificationIOS::sharedNotification()->cancelScheduledLocalNotificationForType(type);
}

void cancelAllLocalNotifications() {
    VRKNotificationIOS::sharedNotification()->cancelAllScheduledLocalNotifications();
}

void setAppBadgeNumber(int number) {
    VRKNotificationIOS::sharedNotification()->setApplicationIconBadgeNumber(number);
}

}  // namespace VRKLibrary
