#pragma once

#include <string>

// One local notification to schedule; made for each scheduling and then dropped.
struct VRKLocalNotificationItem {
    // 1 to 5; a notification replaces and cancels others by its type.
    int type = 0;
    std::string alertText;
    std::string actionText;
    // Empty: the platform's default notification sound.
    std::string soundName;
};
