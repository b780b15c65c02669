/*
 * Schedules the game's local notifications from the player's state and the server-synchronised
 * clock, and sends two requests: the push-token registration and the friend-passed setting. While
 * notifications are off, scheduleLocalNotifications does nothing. Otherwise it runs the five
 * schedulers in turn, and each one schedules, cancels or skips its own type. Fire times are
 * seconds on the clock; the lives time starts from the player's restore time in milliseconds.
 */
#include "game/net/TWLNotificationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/LocalNotificationBridge.h"
#include "game/net/TWLHttpPushTokenRequest.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKTimeUtility.h"

namespace VRKLibrary {

namespace {

constexpr int kLoginTypeGuest = 5;
constexpr int kLoginTypeSocialNetwork = 6;
constexpr int kLoginTypeMessenger = 7;
constexpr double kHourSeconds = 3600.0;
// A life is full a little after its period ends.
constexpr double kLivesMargin = 5.0;
// The outranked nudge comes a day later, less five minutes.
constexpr double kOutrankedDelay = 86400.0 - 300.0;

VRKLocalNotificationItem makeItem(int type, const char* text) {
    VRKLocalNotificationItem item;
    item.type = type;
    item.alertText = text;
    // Every item carries the same action text.
    item.actionText = TWLNotificationManager::kActionText;
    return item;
}

// The GMT hour of the next weekly reset, taken as whole seconds.
int resetHour(double resetTime) {
    int hour = 0;
    // Fractions of a second are dropped before the split, and only the hour is asked for.
    VRKTimeUtility::dateComponentsFromGMT(std::trunc(resetTime), nullptr, nullptr, &hour, nullptr, nullptr);
    return hour;
}

}  // namespace

void TWLNotificationManager::scheduleLocalNotifications(const std::optional<NotificationPlayer>& me) {
    if (!m_notificationsEnabled) {
        return;
    }
    scheduleLivesNotification(me);
    scheduleComebackNotification();
    scheduleWeeklyBeginNotification();
    scheduleOutrankedNotification(me);
    scheduleWeeklyEndNotification();
}

void TWLNotificationManager::scheduleLivesNotification(const std::optional<NotificationPlayer>& me) {
    // Without a player or a read record, the lives notification is left as it is, neither
    // scheduled nor cancelled.
    if (!me || !me->recordRead) {
        return;
    }
    if (me->lifeCount >= kMaxLives) {
        cancelLocalNotification(kTypeLives);
        return;
    }
    // A negative life count counts as 0, so all kMaxLives lives are missing.
    const int missing = kMaxLives - std::max(me->lifeCount, 0);
    // The restore time is in milliseconds. Each missing life adds kLifeSeconds, then a 5-second
    // margin.
    const double fireTime = millisToSeconds(me->lifeRestoredTime) + missing * kLifeSeconds + kLivesMargin;
    scheduleLocalNotification(makeItem(kTypeLives, kLivesText), fireTime, kLocalNotificationRepeatNone);
}

void TWLNotificationManager::scheduleComebackNotification() {
    const TWLTimeManager* clock = TWLTimeManager::getInstance();
    if (!clock->isSynced()) {
        return;
    }
    // One week from now, repeating weekly.
    scheduleLocalNotification(makeItem(kTypeComeback, kComebackText), clock->getCurrentTime() + kWeekSeconds,
                              kLocalNotificationRepeatWeekly);
}

void TWLNotificationManager::scheduleWeeklyBeginNotification() {
    const TWLTimeManager* clock = TWLTimeManager::getInstance();
    const double reset = clock->getNextResetTime();
    // Skipped while the clock is unsynchronised or the reset has already passed.
    if (!clock->isSynced() || clock->getCurrentTime() >= reset) {
        return;
    }
    // 22:00 on the device's wall clock, counted from the reset's GMT date.
    const double fireTime =
        reset + (22 - resetHour(reset)) * kHourSeconds - VRKTimeUtility::getDeviceTimeZoneDistanceFromGMT();
    scheduleLocalNotification(makeItem(kTypeWeeklyBegin, kWeeklyBeginText), fireTime, kLocalNotificationRepeatWeekly);
}

void TWLNotificationManager::scheduleOutrankedNotification(const std::optional<NotificationPlayer>& me) {
    // A login type of 0 leaves the notification untouched.
    if (!me || !me->recordRead || me->loginType == 0) {
        return;
    }
    if (me->loginType == kLoginTypeGuest) {
        // A guest's dummy friends count as users.
        if (me->rank == 0 && me->userCount > 1) {
            const double fireTime = TWLTimeManager::getInstance()->getCurrentTime() + kOutrankedDelay;
            scheduleLocalNotification(makeItem(kTypeOutranked, kOutrankedText), fireTime,
                                      kLocalNotificationRepeatNone);
        } else {
            cancelLocalNotification(kTypeOutranked);
        }
    } else if (me->loginType == kLoginTypeSocialNetwork || me->loginType == kLoginTypeMessenger) {
        cancelLocalNotification(kTypeOutranked);
    }
}

void TWLNotificationManager::scheduleWeeklyEndNotification() {
    const TWLTimeManager* clock = TWLTimeManager::getInstance();
    if (!clock->isSynced()) {
        return;
    }
    // 20:00 on the device's wall clock the day before; also when that has passed.
    const double reset = clock->getNextResetTime();
    // With the reset at 15:00 GMT: +5 hours −24 hours gives 20:00 GMT the day before, then the
    // device's offset is taken off as for the weekly begin.
    const double fireTime = reset + (20 - resetHour(reset)) * kHourSeconds - kDaySeconds -
                            VRKTimeUtility::getDeviceTimeZoneDistanceFromGMT();
    scheduleLocalNotification(makeItem(kTypeWeeklyEnd, kWeeklyEndText), fireTime, kLocalNotificationRepeatWeekly);
}

void TWLNotificationManager::registerPushToken(const std::optional<NotificationPlayer>& me) {
    const std::string& platform = VRKDeviceInfoManager::getInstance()->getPlatformName();
    // Simulators are skipped before any other check.
    if (platform == "iPhone Simulator" || platform == "iPad Simulator") {
        return;
    }
    if (m_pushToken.empty()) {
        engine::GELog("no push token has arrived; the device is not registered for push messages");
        return;
    }
    if (!me) {
        engine::GELog("the push token is registered only for a logged-in player");
        return;
    }
    engine::GEDictionary* params = engine::GEDictionary::create();
    // Every value is sent as a string, so the form body can encode it.
    params->setObject(engine::GEString::create(std::to_string(me->memberSeq)), "M");
    params->setObject(engine::GEString::create(VRKDeviceInfoManager::getInstance()->getCountryCode()), "N");
    params->setObject(engine::GEString::create(m_pushToken), "TOKEN");
    params->setObject(engine::GEString::create(kPushPlatformId), "PID");
    auto request = std::make_unique<TWLHttpPushTokenRequest>();
    request->setRequest(TWLHttpPushTokenRequest::kPushTokenPath, params);
    // A failure passes silently: no popup, and nobody listens.
    request->setManualFailureHandling(true);
    TWLHttpRequestManager::getInstance()->send(std::move(request));
}

void TWLNotificationManager::setReceiveFriendPassedNotification(int flag,
                                                                std::unique_ptr<VRKHttpListenerList> listeners) {
    engine::GEDictionary* params = engine::GEDictionary::create();
    params->setObject(engine::GEString::create(std::to_string(flag)), "flag");
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kReceiveFriendPassedPath, params);
    // A missing list is replaced with an empty one, so this manager can still be added.
    if (!listeners) {
        listeners = std::make_unique<VRKHttpListenerList>();
    }
    // This manager listens after the caller's listeners.
    listeners->push_back(this);
    TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

void TWLNotificationManager::sendNotificationSetting() {
    // The enabled flag is sent as 1 or 0.
    setReceiveFriendPassedNotification(m_notificationsEnabled ? 1 : 0);
}

bool TWLNotificationManager::onHttpResponse(VRKHttpRequest*) {
    // The answer is not read.
    return true;
}

void TWLNotificationManager::purgeInstance() {
    // existingInstance may be null, and deleting a null pointer does nothing.
    delete static_cast<VRKSingleton<TWLNotificationManager>*>(existingInstance());
}

}  // namespace VRKLibrary
