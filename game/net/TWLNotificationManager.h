#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

// The player's record as the notifications read it; the caller, who holds
// the account, gives it.
struct NotificationPlayer {
    int memberSeq = 0;
    // The login kind (1 to 7); 0 without login data.
    int loginType = 0;
    // The record has been filled from the server.
    bool recordRead = false;
    int lifeCount = 0;
    // Milliseconds since 1970 from which the next life is counted.
    std::int64_t lifeRestoredTime = 0;
    // Position (from 0) in the score-ordered user list, and that list's length.
    int rank = 0;
    int userCount = 0;
};

// Decides which of the five local notifications apply when the game goes to
// the background, and when they fire (from the player's record and the
// server's clock); keeps the device's push token and registers it with the
// push host; sends the player's choice about messages on friends who passed
// them. Main thread only.
class TWLNotificationManager : public VRKSingleton<TWLNotificationManager>, public VRKHttpResponseInterface {
public:
    static constexpr int kTypeLives = 1;
    static constexpr int kTypeWeeklyBegin = 2;
    static constexpr int kTypeComeback = 3;
    static constexpr int kTypeOutranked = 4;
    static constexpr int kTypeWeeklyEnd = 5;
    static constexpr char kActionText[] = "OK";
    static constexpr char kLivesText[] = "All your lives are back! Let's run!";
    static constexpr char kWeeklyBeginText[] = "The weekly tournament has begun. How far will you run?";
    static constexpr char kComebackText[] = "Don't let your Tallowmere skills go stale. Get back in the game!";
    static constexpr char kOutrankedText[] = "Someone Outranked you in Tallowmere 2! Watch out!";
    static constexpr char kWeeklyEndText[] = "Not much time left in the weekly tournament! Get going!";
    static constexpr double kLifeSeconds = 480.0;
    static constexpr int kMaxLives = 5;
    static constexpr double kWeekSeconds = 604800.0;
    static constexpr double kDaySeconds = 86400.0;
    static constexpr char kReceiveFriendPassedPath[] = "push/receiveFriendPassedNotification.vq";
    static constexpr char kPushPlatformId[] = "5";

    void setNotificationsEnabled(bool enabled) { m_notificationsEnabled = enabled; }
    bool areNotificationsEnabled() const { return m_notificationsEnabled; }

    // On entering the background, with the switch on: lives, come back,
    // tournament begun, outranked, tournament ending, in this order. Each
    // replaces the earlier one of its type; nothing is cancelled otherwise.
    // The player is empty when nobody is logged in.
    void scheduleLocalNotifications(const std::optional<NotificationPlayer>& me);
    void scheduleLivesNotification(const std::optional<NotificationPlayer>& me);
    void scheduleComebackNotification();
    void scheduleWeeklyBeginNotification();
    void scheduleOutrankedNotification(const std::optional<NotificationPlayer>& me);
    void scheduleWeeklyEndNotification();

    // The device token as hex text; empty until the platform delivers one.
    void setPushToken(const std::string& token) { m_pushToken = token; }
    std::string getPushToken() const { return m_pushToken; }
    // Sends the push token to the push host once the player's record is
    // known. Skipped on a simulator, and wherever no token has arrived (this
    // platform has no push service).
    void registerPushToken(const std::optional<NotificationPlayer>& me);

    // Tells the game server the player's choice; the given listeners (or
    // none) hear the answer besides this manager.
    void setReceiveFriendPassedNotification(int flag, std::unique_ptr<VRKHttpListenerList> listeners = nullptr);
    // The switch's value, after the settings screen changed it.
    void sendNotificationSetting();
    // Ignores every answer; true, so the listeners after it are told too.
    bool onHttpResponse(VRKHttpRequest* request) override;

    // Ends the instance; for tests, which start each case afresh.
    static void purgeInstance();

private:
    friend class VRKSingleton<TWLNotificationManager>;
    TWLNotificationManager() = default;
    ~TWLNotificationManager() override = default;

    bool m_notificationsEnabled = false;
    std::string m_pushToken;
};

}  // namespace VRKLibrary
