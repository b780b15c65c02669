#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/account/SocialNetworkSession.h"

namespace VRKLibrary {

class SocialNetworkHandle;
class VRKFacebookDelegate;

// The game's connector to the social network's SDK: it owns the login
// session, keeps the player's id, name and access token, and runs the login,
// the queries for the player and the friends, graph requests and the
// "apprequests" and "feed" dialogs. Game code reaches it through the facade
// (game/account/FacebookConnectFacade.h).
//
// The listener slot names who gets the answers: each request or dialog is
// owed to the listener of the moment it starts, so answers of overlapping
// requests of different owners each reach their own owner, and a listener
// that goes away is owed nothing. The access token is never printed.
// Main thread only; answers arrive on later frames.
class VRKFacebookConnect {
public:
    static constexpr const char* kPublishPermission = "publish_actions";
    // The session-state codes of VRKFacebookDelegate::onSessionStateChanged.
    static constexpr int kCodeNoSession = -1;
    static constexpr int kCodeLoggedOut = 0;
    static constexpr int kCodeOpen = 1;
    static constexpr int kCodeNotOpen = 2;

    // Made and initialised on the first call (which logs a returning player
    // in at once, without a dialog).
    static VRKFacebookConnect* sharedFacebookConnect();
    // The connector if one was made; never makes one.
    static VRKFacebookConnect* existingFacebookConnect();
    static void purgeSharedManager();

    // A new session asking for "publish_actions", made the SDK's active one;
    // the handle is dropped.
    void initSession();
    // Opens the active session with the login dialog allowed, making a new
    // session first when the last one is closed (or gone).
    void loginToFacebook();
    bool isFacebookSessionOpen() const;
    bool hasPublishPermissons() const;
    void updateAccessTokenWithSession(const std::shared_ptr<SocialNetworkSession>& session);
    // The end of a login, told to the listener.
    void facebookDidLoginWithSession(const std::shared_ptr<SocialNetworkSession>& session, int code);
    void facebookDidLogout();
    void logoutFacebook();
    void requestGetUserData();
    void requestForMyFriends();
    // Absent texts are left out of the dialog; the users become "to", joined
    // by ", ". False when no login has made the handle: no dialog opened.
    bool requestAppRequestWithMessage(const std::optional<std::string>& message,
                                      const std::optional<std::string>& title, const std::vector<std::string>* users);
    void requestGraphAPI(const std::string& graphPath, const std::map<std::string, std::string>& params,
                         const std::optional<std::string>& httpMethod);
    void requestFeedDialogWithTo(const std::optional<std::string>& to, const std::optional<std::string>& link,
                                 const std::optional<std::string>& picture, const std::optional<std::string>& name,
                                 const std::optional<std::string>& caption,
                                 const std::optional<std::string>& description);

    const std::string& accessToken() const { return m_accessToken; }
    const std::string& userName() const { return m_userName; }
    const std::string& userID() const { return m_userID; }
    const std::shared_ptr<SocialNetworkSession>& session() const { return m_session; }
    VRKFacebookDelegate* delegate() const { return m_pDelegate; }
    // Not owned; null allowed.
    void setDelegate(VRKFacebookDelegate* delegate) { m_pDelegate = delegate; }
    const std::shared_ptr<SocialNetworkHandle>& facebook() const { return m_facebook; }
    void setFacebook(std::shared_ptr<SocialNetworkHandle> facebook);

    // The listener goes away: it leaves the slot and is owed nothing more.
    void forgetDelegate(VRKFacebookDelegate* delegate);
    // Requests and dialogs whose answer has not come yet.
    std::size_t getOwedAnswerCount() const;
    // A request or dialog started for the listener has not answered yet.
    bool isAnswerOwedTo(const VRKFacebookDelegate* delegate) const;

    VRKFacebookConnect(const VRKFacebookConnect&) = delete;
    VRKFacebookConnect& operator=(const VRKFacebookConnect&) = delete;

private:
    // Who an answer is owed to; the owner is cleared when it goes away.
    struct Ticket {
        VRKFacebookDelegate* owner = nullptr;
        bool login = false;
    };

    VRKFacebookConnect() = default;
    ~VRKFacebookConnect() = default;

    void init();
    std::shared_ptr<Ticket> openTicket(bool login);
    bool holds(const std::shared_ptr<Ticket>& ticket) const;
    void closeTicket(const std::shared_ptr<Ticket>& ticket);
    void reportLogin(VRKFacebookDelegate* listener, const std::shared_ptr<SocialNetworkSession>& session, int code);

    void onLoginCompleted(const std::shared_ptr<Ticket>& ticket, const std::shared_ptr<SocialNetworkSession>& session,
                          SocialNetworkSessionState state);
    void onUserDataAnswered(const std::shared_ptr<Ticket>& ticket, bool ok, const std::string& id,
                            const std::string& name);
    void onFriendsAnswered(const std::shared_ptr<Ticket>& ticket, bool ok, const std::string& json);
    void onGraphAnswered(const std::shared_ptr<Ticket>& ticket, bool ok, const std::string& graphPath,
                         const std::string& fields, const std::string& response);
    void onDialogAnswered(const std::shared_ptr<Ticket>& ticket, bool withUrl, const std::string& url);
    // False when the dialog cannot open.
    bool openDialog(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);

    std::shared_ptr<SocialNetworkSession> m_session;
    std::string m_accessToken;
    VRKFacebookDelegate* m_pDelegate = nullptr;
    std::string m_userName;
    std::string m_userID;
    std::shared_ptr<SocialNetworkHandle> m_facebook;
    std::vector<std::shared_ptr<Ticket>> m_tickets;
};

}  // namespace VRKLibrary
