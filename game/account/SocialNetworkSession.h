#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VRKLibrary {

// The states a login session goes through.
enum class SocialNetworkSessionState {
    Created,
    // The player allowed the game before: the session opens without asking.
    CreatedTokenLoaded,
    Opening,
    Open,
    // An open session whose token was renewed.
    OpenTokenExtended,
    ClosedLoginFailed,
    Closed,
};

// The social network's login session, as the local stand-in of the social
// network's SDK keeps it (see LocalSocialNetwork). Whether the player allowed
// the game is remembered in the platform user defaults by the player's id;
// the access token itself is made anew for each opening and never stored.
// Main thread only.
class SocialNetworkSession : public std::enable_shared_from_this<SocialNetworkSession> {
public:
    // Told at the end of each opening and again whenever the token of the
    // open session is renewed; the session is null when the login ended
    // without one.
    using Completion =
        std::function<void(const std::shared_ptr<SocialNetworkSession>& session, SocialNetworkSessionState state)>;

    // A session asking for the permissions; it starts as CreatedTokenLoaded
    // when the player allowed the game earlier.
    static std::shared_ptr<SocialNetworkSession> create(const std::vector<std::string>& permissions);

    // The session the SDK works with; null when there is none.
    static std::shared_ptr<SocialNetworkSession> activeSession();
    static void setActiveSession(const std::shared_ptr<SocialNetworkSession>& session);

    SocialNetworkSessionState getState() const { return m_state; }
    bool isOpen() const;
    const std::vector<std::string>& getPermissions() const { return m_permissions; }
    // Empty unless the session is open. Never printed.
    const std::string& getAccessToken() const { return m_accessToken; }
    // Seconds since 1970; 0 unless the session is open.
    double getExpirationDate() const { return m_expirationDate; }
    const std::string& getAppId() const { return m_appId; }

    // A session allowed before opens at once and tells the completion before
    // this returns. Otherwise the login dialog asks the player (or, without
    // the dialog, the opening fails); the completion is told on a later frame.
    // A session that is opening, open or closed refuses, with a logged error.
    void openWithBehavior(bool allowLoginUI, Completion completion);
    // Closes the session and forgets that the player allowed the game. The
    // completion is not told.
    void closeAndClearTokenInformation();
    // Closes the session; the permission stays for the next session.
    void close();

    // The platform delegate's calls: the game became active again, and a
    // link opened the game (true when it was the social network's own link).
    void handleDidBecomeActive();
    bool handleOpenURL(const std::string& url);

    // The stand-in's part: the login dialog's answer (see LocalSocialNetwork).
    void finishLogin(bool approved, bool withoutSession);
    // The stand-in's part: the network renews the token of the open session.
    void extendAccessToken();

    const std::string& getLastOpenedURL() const { return m_lastOpenedURL; }

    explicit SocialNetworkSession(const std::vector<std::string>& permissions);
    SocialNetworkSession(const SocialNetworkSession&) = delete;
    SocialNetworkSession& operator=(const SocialNetworkSession&) = delete;

private:
    void becomeOpen(SocialNetworkSessionState state);

    SocialNetworkSessionState m_state = SocialNetworkSessionState::Created;
    std::vector<std::string> m_permissions;
    std::string m_accessToken;
    double m_expirationDate = 0.0;
    std::string m_appId;
    Completion m_completion;
    int m_activations = 0;
    std::string m_lastOpenedURL;
};

}  // namespace VRKLibrary
