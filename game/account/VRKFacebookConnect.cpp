/*
 * Wraps the social network's session and handle for the game. One shared connect object, made on
 * first use, logs in, reads the user's name and id and the friend count, opens dialogs and runs
 * graph requests. It reports each answer to a delegate. Every asynchronous call opens a ticket
 * that records the delegate of that moment. The callback finds the live connect and acts only
 * while it still holds that ticket, so answers that come after a purge or a closed ticket are
 * dropped. forgetDelegate takes a delegate out of the pending tickets.
 */
#include "game/account/VRKFacebookConnect.h"

#include <algorithm>

#include "engine/core/GEDictionary.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/SocialNetworkHandle.h"
#include "game/account/VRKFacebookDelegate.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/JsonNode.h"
#include "game/foundation/VRKURLStringHelper.h"

namespace VRKLibrary {

namespace {

// The shared instance: null before first use and after purge. Callbacks check it through
// existingFacebookConnect.
VRKFacebookConnect* s_pConnect = nullptr;

// Both closed states count. A session in either state is replaced before a new login.
bool isClosed(SocialNetworkSessionState state) {
    return state == SocialNetworkSessionState::Closed || state == SocialNetworkSessionState::ClosedLoginFailed;
}

// Only present values become parameters, so an absent title sends no title key at all.
void addIfPresent(std::vector<std::pair<std::string, std::string>>& params, const char* name,
                  const std::optional<std::string>& value) {
    if (value) {
        params.emplace_back(name, *value);
    }
}

}  // namespace

// Creates the connect on the first call; later calls return the same object until
// purgeSharedManager.
VRKFacebookConnect* VRKFacebookConnect::sharedFacebookConnect() {
    if (s_pConnect == nullptr) {
        // Known before init, which may already answer a returning player's login.
        s_pConnect = new VRKFacebookConnect();
        s_pConnect->init();
    }
    return s_pConnect;
}

VRKFacebookConnect* VRKFacebookConnect::existingFacebookConnect() {
    return s_pConnect;
}

// Clears the pointer before deleting, so callbacks that arrive later find no connect and drop
// their answer.
void VRKFacebookConnect::purgeSharedManager() {
    VRKFacebookConnect* connect = s_pConnect;
    s_pConnect = nullptr;
    delete connect;
}

// A token loaded from an earlier run logs in at once, without the player asking.
void VRKFacebookConnect::init() {
    initSession();
    if (m_session->getState() == SocialNetworkSessionState::CreatedTokenLoaded) {
        loginToFacebook();
    }
}

void VRKFacebookConnect::initSession() {
    // The old handle goes, so dialogs and graph requests do nothing until a login makes a new one.
    m_facebook.reset();
    // Logins of the sessions before this one are over.
    m_tickets.erase(std::remove_if(m_tickets.begin(), m_tickets.end(),
                                   [](const std::shared_ptr<Ticket>& ticket) { return ticket->login; }),
                    m_tickets.end());
    // The new session asks for publish permission and becomes the active session, which
    // loginToFacebook checks.
    m_session = SocialNetworkSession::create({kPublishPermission});
    SocialNetworkSession::setActiveSession(m_session);
}

void VRKFacebookConnect::loginToFacebook() {
    std::shared_ptr<SocialNetworkSession> active = SocialNetworkSession::activeSession();
    // A new session is made when none exists, when it has closed, or when the platform has no
    // active session. Otherwise the platform's active session is the one that opens.
    if (!m_session || isClosed(m_session->getState()) || !active) {
        initSession();
        active = m_session;
    }
    // Login tickets are never counted as owed answers. The login callback does not close them;
    // only initSession removes them.
    const std::shared_ptr<Ticket> ticket = openTicket(true);
    active->openWithBehavior(true, [ticket](const std::shared_ptr<SocialNetworkSession>& session,
                                            SocialNetworkSessionState state) {
        VRKFacebookConnect* connect = existingFacebookConnect();
        if (connect != nullptr && connect->holds(ticket)) {
            connect->onLoginCompleted(ticket, session, state);
        }
    });
}

void VRKFacebookConnect::onLoginCompleted(const std::shared_ptr<Ticket>& ticket,
                                          const std::shared_ptr<SocialNetworkSession>& session,
                                          SocialNetworkSessionState state) {
    // Opening as a completion state, or a failed login, closes the active session and clears its
    // stored token. Every other state builds the handle that dialogs and graph calls need.
    if (state == SocialNetworkSessionState::Opening || state == SocialNetworkSessionState::ClosedLoginFailed) {
        if (std::shared_ptr<SocialNetworkSession> active = SocialNetworkSession::activeSession()) {
            active->closeAndClearTokenInformation();
        }
        SocialNetworkSession::setActiveSession(nullptr);
    } else {
        // Without a session, the handle uses the local network's app id and gets no token.
        auto handle = std::make_shared<SocialNetworkHandle>(session ? session->getAppId() : LocalSocialNetwork::kAppId);
        handle->enableFrictionlessRequests();
        if (session) {
            handle->setAccessToken(session->getAccessToken());
            handle->setExpirationDate(session->getExpirationDate());
        }
        setFacebook(handle);
    }
    // The session is taken over before the report, so a listener that asks
    // for more at once asks the session that just logged in.
    m_session = session;
    // The delegate recorded on the login's ticket hears the result. It gets kCodeNoSession only
    // when the session is null.
    reportLogin(ticket->owner, session, kCodeNoSession);
}

void VRKFacebookConnect::facebookDidLoginWithSession(const std::shared_ptr<SocialNetworkSession>& session, int code) {
    reportLogin(m_pDelegate, session, code);
}

void VRKFacebookConnect::reportLogin(VRKFacebookDelegate* listener,
                                     const std::shared_ptr<SocialNetworkSession>& session, int code) {
    // The token is updated even when no listener is set.
    updateAccessTokenWithSession(session);
    if (listener == nullptr) {
        return;
    }
    // A null session passes the caller's code on. Open gives kCodeOpen, OpenTokenExtended reports
    // nothing, and any other state gives kCodeNotOpen.
    if (!session) {
        listener->onSessionStateChanged(code);
    } else if (session->getState() == SocialNetworkSessionState::Open) {
        listener->onSessionStateChanged(kCodeOpen);
    } else if (session->getState() != SocialNetworkSessionState::OpenTokenExtended) {
        listener->onSessionStateChanged(kCodeNotOpen);
    }
}

bool VRKFacebookConnect::isFacebookSessionOpen() const {
    // A missing or closed session is false without asking it whether it is open.
    if (!m_session || isClosed(m_session->getState())) {
        return false;
    }
    return m_session->isOpen();
}

bool VRKFacebookConnect::hasPublishPermissons() const {
    // Looks only at the permissions the session holds; no session means none.
    if (!m_session) {
        return false;
    }
    const std::vector<std::string>& permissions = m_session->getPermissions();
    return std::find(permissions.begin(), permissions.end(), kPublishPermission) != permissions.end();
}

void VRKFacebookConnect::updateAccessTokenWithSession(const std::shared_ptr<SocialNetworkSession>& session) {
    m_accessToken = session ? session->getAccessToken() : std::string();
}

void VRKFacebookConnect::facebookDidLogout() {
    if (m_pDelegate != nullptr) {
        m_pDelegate->onSessionStateChanged(kCodeLoggedOut);
    }
}

void VRKFacebookConnect::logoutFacebook() {
    // Closes the session and wipes its token, tells the delegate, then starts a fresh unopened
    // session. Pending login callbacks are dropped, because initSession removes their tickets.
    if (m_session) {
        m_session->closeAndClearTokenInformation();
    }
    facebookDidLogout();
    initSession();
}

void VRKFacebookConnect::requestGetUserData() {
    const std::shared_ptr<Ticket> ticket = openTicket(false);
    // Without a session, the query goes out with an empty token.
    const std::string token = m_session ? m_session->getAccessToken() : std::string();
    LocalSocialNetwork::getInstance()->queryMe(token, [ticket](bool ok, const std::string& id,
                                                               const std::string& name) {
        VRKFacebookConnect* connect = existingFacebookConnect();
        if (connect != nullptr && connect->holds(ticket)) {
            connect->onUserDataAnswered(ticket, ok, id, name);
        }
    });
}

void VRKFacebookConnect::onUserDataAnswered(const std::shared_ptr<Ticket>& ticket, bool ok, const std::string& id,
                                            const std::string& name) {
    // The ticket leaves the list before the delegate is called. The shared pointer keeps the
    // ticket's owner readable.
    closeTicket(ticket);
    // A failed query reports kCodeNotOpen and keeps the previous name and id.
    if (!ok) {
        if (ticket->owner != nullptr) {
            ticket->owner->onSessionStateChanged(kCodeNotOpen);
        }
        return;
    }
    m_userName = name;
    m_userID = id;
    if (ticket->owner != nullptr) {
        ticket->owner->onUserDataLoaded();
    }
}

void VRKFacebookConnect::requestForMyFriends() {
    const std::shared_ptr<Ticket> ticket = openTicket(false);
    const std::string token = m_session ? m_session->getAccessToken() : std::string();
    LocalSocialNetwork::getInstance()->queryFriends(token, [ticket](bool ok, const std::string& json) {
        VRKFacebookConnect* connect = existingFacebookConnect();
        if (connect != nullptr && connect->holds(ticket)) {
            connect->onFriendsAnswered(ticket, ok, json);
        }
    });
}

void VRKFacebookConnect::onFriendsAnswered(const std::shared_ptr<Ticket>& ticket, bool ok, const std::string& json) {
    closeTicket(ticket);
    // Without a delegate, the answer is not parsed.
    if (!ok || ticket->owner == nullptr) {
        return;
    }
    // Counts the entries of the answer's "data" array. A missing or non-array "data" gives 0
    // friends.
    JsonDocument result = JsonDocument::parse(json.c_str());
    JsonHandle* data = jsonChildNamed(result.get(), "data");
    const int count = jsonNodeKind(data) == kJsonArray ? jsonChildCount(data) : 0;
    ticket->owner->onFriendsLoaded(count);
}

bool VRKFacebookConnect::requestAppRequestWithMessage(const std::optional<std::string>& message,
                                                      const std::optional<std::string>& title,
                                                      const std::vector<std::string>* users) {
    std::vector<std::pair<std::string, std::string>> params;
    addIfPresent(params, "message", message);
    addIfPresent(params, "title", title);
    // Users are joined as "a, b". An empty list still sends an empty "to".
    if (users != nullptr) {
        std::string to;
        for (const std::string& user : *users) {
            if (!to.empty()) {
                to += ", ";
            }
            to += user;
        }
        params.emplace_back("to", to);
    }
    // Gives false when no login has made the handle; the delegate then hears nothing.
    return openDialog("apprequests", params);
}

void VRKFacebookConnect::requestFeedDialogWithTo(
    const std::optional<std::string>& to, const std::optional<std::string>& link,
    const std::optional<std::string>& picture, const std::optional<std::string>& name,
    const std::optional<std::string>& caption, const std::optional<std::string>& description) {
    std::vector<std::pair<std::string, std::string>> params;
    addIfPresent(params, "to", to);
    addIfPresent(params, "name", name);
    addIfPresent(params, "link", link);
    addIfPresent(params, "picture", picture);
    addIfPresent(params, "caption", caption);
    addIfPresent(params, "description", description);
    // The dialog's result is dropped, so with no handle the feed request does nothing and tells no
    // one.
    openDialog("feed", params);
}

bool VRKFacebookConnect::openDialog(const std::string& name,
                                    const std::vector<std::pair<std::string, std::string>>& params) {
    if (!m_facebook) {
        // No login has made the handle: the dialog cannot open.
        return false;
    }
    const std::shared_ptr<Ticket> ticket = openTicket(false);
    m_facebook->dialog(name, params, [ticket](bool withUrl, const std::string& url) {
        VRKFacebookConnect* connect = existingFacebookConnect();
        if (connect != nullptr && connect->holds(ticket)) {
            connect->onDialogAnswered(ticket, withUrl, url);
        }
    });
    return true;
}

void VRKFacebookConnect::onDialogAnswered(const std::shared_ptr<Ticket>& ticket, bool withUrl,
                                          const std::string& url) {
    closeTicket(ticket);
    bool completed = false;
    std::map<std::string, std::string> params;
    // Only a url with a query counts as completed. Example: "x?request=12&to=34#top" gives
    // completed with the params request and to, and the fragment is cut off. No url, or no '?',
    // gives completed false and empty params.
    const std::size_t mark = withUrl ? url.find('?') : std::string::npos;
    if (mark != std::string::npos) {
        completed = true;
        std::string query = url.substr(mark + 1);
        query = query.substr(0, query.find('#'));
        params = VRKURLStringHelper::strMapFromDictionary(VRKURLStringHelper::queryStringToDict(query.c_str()));
    }
    if (ticket->owner != nullptr) {
        ticket->owner->onDialogCompleted(completed, params);
    }
}

void VRKFacebookConnect::requestGraphAPI(const std::string& graphPath, const std::map<std::string, std::string>& params,
                                         const std::optional<std::string>& httpMethod) {
    // Without a handle, the request is not sent and the delegate hears nothing.
    if (!m_facebook) {
        return;
    }
    const std::shared_ptr<Ticket> ticket = openTicket(false);
    // The "fields" parameter is kept so it can be handed back with the answer; it is empty when
    // absent.
    const auto fieldsEntry = params.find("fields");
    const std::string fields = fieldsEntry == params.end() ? std::string() : fieldsEntry->second;
    // The method is GET unless the caller gives one.
    m_facebook->requestWithGraphPath(graphPath, params, httpMethod ? *httpMethod : "GET",
                                     [ticket, graphPath, fields](bool ok, const std::string& response) {
                                         VRKFacebookConnect* connect = existingFacebookConnect();
                                         if (connect != nullptr && connect->holds(ticket)) {
                                             connect->onGraphAnswered(ticket, ok, graphPath, fields, response);
                                         }
                                     });
}

void VRKFacebookConnect::onGraphAnswered(const std::shared_ptr<Ticket>& ticket, bool ok, const std::string& graphPath,
                                         const std::string& fields, const std::string& response) {
    closeTicket(ticket);
    if (ticket->owner == nullptr) {
        return;
    }
    if (ok) {
        ticket->owner->onGraphRequestLoaded(true, response, graphPath, fields);
    } else {
        // A failed request hands the delegate an empty response, path and fields.
        ticket->owner->onGraphRequestLoaded(false, std::string(), std::string(), std::string());
    }
}

void VRKFacebookConnect::setFacebook(std::shared_ptr<SocialNetworkHandle> facebook) {
    m_facebook = std::move(facebook);
}

// Clears the delegate both as the current one and as owner of pending tickets, so its answers
// reach no one. The tickets stay until their answers close them.
void VRKFacebookConnect::forgetDelegate(VRKFacebookDelegate* delegate) {
    if (m_pDelegate == delegate) {
        m_pDelegate = nullptr;
    }
    for (const std::shared_ptr<Ticket>& ticket : m_tickets) {
        if (ticket->owner == delegate) {
            ticket->owner = nullptr;
        }
    }
}

std::size_t VRKFacebookConnect::getOwedAnswerCount() const {
    // Counts pending dialog, data and graph requests; login tickets are left out.
    return static_cast<std::size_t>(std::count_if(m_tickets.begin(), m_tickets.end(),
                                                  [](const std::shared_ptr<Ticket>& ticket) { return !ticket->login; }));
}

bool VRKFacebookConnect::isAnswerOwedTo(const VRKFacebookDelegate* delegate) const {
    return delegate != nullptr &&
           std::any_of(m_tickets.begin(), m_tickets.end(), [delegate](const std::shared_ptr<Ticket>& ticket) {
               return !ticket->login && ticket->owner == delegate;
           });
}

// Each ticket records the delegate at the time of the call, so a later change of delegate does not
// redirect its answer.
std::shared_ptr<VRKFacebookConnect::Ticket> VRKFacebookConnect::openTicket(bool login) {
    auto ticket = std::make_shared<Ticket>();
    ticket->owner = m_pDelegate;
    ticket->login = login;
    m_tickets.push_back(ticket);
    return ticket;
}

bool VRKFacebookConnect::holds(const std::shared_ptr<Ticket>& ticket) const {
    // Tickets are compared by pointer, so a ticket that was closed or dropped by initSession is
    // never found again.
    return std::find(m_tickets.begin(), m_tickets.end(), ticket) != m_tickets.end();
}

void VRKFacebookConnect::closeTicket(const std::shared_ptr<Ticket>& ticket) {
    m_tickets.erase(std::remove(m_tickets.begin(), m_tickets.end(), ticket), m_tickets.end());
}

}  // namespace VRKLibrary
