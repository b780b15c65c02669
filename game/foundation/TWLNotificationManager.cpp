/*
 * Counts every scheduling request, and counts a scheduled batch only while notifications are
 * enabled.
 */
#include "game/foundation/TWLNotificationManager.h"

TWLNotificationManager* TWLNotificationManager::getInstance() {
    static TWLNotificationManager* instance = new TWLNotificationManager();
    return instance;
}

void TWLNotificationManager::scheduleLocalNotifications() {
    ++m_scheduleRequests;
    if (m_enabled) {
        ++m_scheduledBatches;
    }
}
