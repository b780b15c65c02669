#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GEObject.h"
#include "game/foundation/VRKSingleton.h"
#include "game/net/TWLNoticeServerManagerDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// What a notice popup (kUpdateNotice, kNotice, kMaintenanceNotice) is given.
struct TWLNoticePopupContent {
    std::string title;
    std::string message;
    std::string link;
    // The notice's id; written for kNotice.
    std::string noticeId;
    // The link button opens the link on every press instead of closing.
    bool updateNotice = false;
};

// Asks the notice server three questions at once before the login: must a
// newer version be installed, is the game server up, is there a news notice.
// Each answer fills its popup (ScreenId::kUpdateNotice, kNotice,
// kMaintenanceNotice); the delegate hears once, when all three are in or
// after 25 seconds. The news
// notice is shown later by the lobby, once per notice id and only inside its
// period on the server-synchronised clock. Main thread only.
class TWLNoticeServerManager : public VRKSingleton<TWLNoticeServerManager>,
                               public VRKHttpResponseInterface,
                               public engine::GEObject {
public:
    static constexpr char kVersionPath[] = "brask2_notice/version.json";
    static constexpr char kServerNoticePath[] = "brask2_notice/server_notice.json";
    static constexpr char kNoticePath[] = "brask2_notice/notice.json";
    // Under the storage host.
    static constexpr char kNoticeStoragePath[] = "Notice/notice.json";
    static constexpr char kNoticeIdKey[] = "NoticeId";
    static constexpr float kTimeoutSeconds = 25.0f;
    static constexpr int kUpdatePriority = INT_MIN;
    // The game's own version: a higher "mainVersion" requires an update.
    static constexpr float kGameVersion = 1.32f;
    // The offset of the notice server's own zone (UTC+9) from GMT.
    static constexpr int kServerZoneSeconds = 32400;

    // Sends the three requests and times the check out after 25 seconds; an
    // earlier check still running is forgotten (its answers no longer count).
    void start(TWLNoticeServerManagerDelegate* delegate);
    // The delegate is going away: the check goes on without telling it.
    void forgetDelegate(const TWLNoticeServerManagerDelegate* delegate) {
        if (m_delegate == delegate) {
            m_delegate = nullptr;
        }
    }
    // The maintenance popup when the server is down, else the update popup
    // when an update is required, else nothing.
    void showServerState();
    // The clock is synchronised with the server, its time lies inside the
    // notice's period and the notice is valid (and not seen before).
    bool isNoticeActive() const;
    // Shows the notice popup and records its id as seen, for good.
    void closeNotice();

    // The time-out.
    void update(float dt) override;
    bool onHttpResponse(VRKHttpRequest* request) override;

    // The texts each notice popup takes when it is built; empty until a
    // check (or the developer screens) filled them.
    void setNoticePopup(int screenId, const TWLNoticePopupContent& content) { m_noticePopups[screenId] = content; }
    TWLNoticePopupContent getNoticePopup(int screenId) const;

    bool isServerAlive() const { return m_serverAlive; }
    bool isUpdateRequired() const { return m_updateRequired; }
    // The version document's "itunesLink" while an update is required, else empty.
    const std::string& getUpdateLink() const { return m_updateLink; }
    bool isNoticeValid() const { return m_noticeValid; }
    double getNoticeStart() const { return m_noticeStart; }
    double getNoticeEnd() const { return m_noticeEnd; }

    // Each document's reading; answers of every check go through them.
    void parseVersion(engine::GEDictionary* answer);
    void parseServerNotice(engine::GEDictionary* answer);
    void parseNotice(engine::GEDictionary* answer);

    // Ends the instance; for tests, which run each case against a fresh scheduler.
    static void purgeInstance();

private:
    friend class VRKSingleton<TWLNoticeServerManager>;
    TWLNoticeServerManager() = default;
    ~TWLNoticeServerManager() override = default;

    void requestVersion();
    void requestServerNotice();
    void requestNotice();
    // A host setting that is not set fails the request at once.
    void sendRequest(const char* path, const std::string& explicitUrl, const char* hostSetting);
    bool onResponse(VRKHttpRequest* request);
    void finishCheck(bool blocked);

    bool m_serverAlive = true;
    bool m_noticeValid = false;
    bool m_updateRequired = false;
    std::string m_updateLink;
    int m_replyCount = 0;
    TWLNoticeServerManagerDelegate* m_delegate = nullptr;
    float m_elapsedTime = 0.0f;
    double m_noticeStart = 0.0;
    double m_noticeEnd = 0.0;
    // The check whose answers count; 0 between checks.
    int m_currentCheck = 0;
    int m_lastCheck = 0;
    std::map<int, TWLNoticePopupContent> m_noticePopups;
};

// The instant (seconds since 1970) at which a clock in UTC+9 shows the date
// "YYYY-MM-DD hh:mm:ss" read in the device's zone; empty for a text that is
// not such a date (trailing blanks are allowed) or names a day that does not exist.
std::optional<std::int64_t> parseNoticeDateTime(const std::string& text);

}  // namespace VRKLibrary
