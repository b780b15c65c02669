/*
 * Runs one login session's state machine on top of the LocalSocialNetwork singleton. Creation
 * checks whether the game was allowed before. openWithBehavior either opens at once or hands the
 * session to askForLogin, and finishLogin brings the dialog's answer back. becomeOpen is the only
 * way into Open and OpenTokenExtended: each time it draws a fresh token and expiry and calls the
 * stored completion. Closing revokes the token with the network. The active session is one
 * process-wide pointer, changed only by setActiveSession.
 */
#include "game/account/SocialNetworkSession.h"

#include <algorithm>

#include "engine/platform/GELog.h"
#include "game/account/LocalSocialNetwork.h"

namespace VRKLibrary {

namespace {

// A function-local static, so the slot is built on first use.
std::shared_ptr<SocialNetworkSession>& activeSlot() {
    static std::shared_ptr<SocialNetworkSession> session;
    return session;
}

}  // namespace

std::shared_ptr<SocialNetworkSession> SocialNetworkSession::create(const std::vector<std::string>& permissions) {
    return std::make_shared<SocialNetworkSession>(permissions);
}

SocialNetworkSession::SocialNetworkSession(const std::vector<std::string>& permissions)
    : m_permissions(permissions), m_appId(LocalSocialNetwork::kAppId) {
    if (LocalSocialNetwork::getInstance()->isGameAllowed()) {
        m_state = SocialNetworkSessionState::CreatedTokenLoaded;
    }
}

std::shared_ptr<SocialNetworkSession> SocialNetworkSession::activeSession() {
    return activeSlot();
}

void SocialNetworkSession::setActiveSession(const std::shared_ptr<SocialNetworkSession>& session) {
    activeSlot() = session;
}

bool SocialNetworkSession::isOpen() const {
    return m_state == SocialNetworkSessionState::Open || m_state == SocialNetworkSessionState::OpenTokenExtended;
}

void SocialNetworkSession::openWithBehavior(bool allowLoginUI, Completion completion) {
    if (m_state != SocialNetworkSessionState::Created && m_state != SocialNetworkSessionState::CreatedTokenLoaded) {
        engine::GELog("social network: a session can be opened only once");
        return;
    }
    m_completion = std::move(completion);
    if (m_state == SocialNetworkSessionState::CreatedTokenLoaded) {
        becomeOpen(SocialNetworkSessionState::Open);
        return;
    }
    m_state = SocialNetworkSessionState::Opening;
    // shared_from_this needs the session to be owned by a shared_ptr, as create makes it. A
    // session built any other way throws std::bad_weak_ptr here.
    LocalSocialNetwork::getInstance()->askForLogin(shared_from_this(), allowLoginUI);
}

void SocialNetworkSession::finishLogin(bool approved, bool withoutSession) {
    // An answer that reaches a session no longer opening, for example one closed in the meantime,
    // is ignored.
    if (m_state != SocialNetworkSessionState::Opening) {
        return;
    }
    if (approved) {
        // Remembering the approval makes the next created session start as CreatedTokenLoaded.
        LocalSocialNetwork::getInstance()->allowGame();
        becomeOpen(SocialNetworkSessionState::Open);
        return;
    }
    m_state = SocialNetworkSessionState::ClosedLoginFailed;
    if (m_completion) {
        const Completion completion = m_completion;
        // With withoutSession the completion gets a null session but still the ClosedLoginFailed
        // state.
        completion(withoutSession ? nullptr : shared_from_this(), m_state);
    }
}

void SocialNetworkSession::extendAccessToken() {
    if (isOpen()) {
        becomeOpen(SocialNetworkSessionState::OpenTokenExtended);
    }
}

void SocialNetworkSession::becomeOpen(SocialNetworkSessionState state) {
    m_state = state;
    m_accessToken = LocalSocialNetwork::getInstance()->makeAccessToken();
    m_expirationDate = LocalSocialNetwork::getInstance()->tokenExpirationDate();
    // The permission is removed at each opening, so a renewed token also drops it.
    if (!LocalSocialNetwork::getInstance()->data().publishAllowed) {
        // An open session holds only what the player granted.
        m_permissions.erase(std::remove(m_permissions.begin(), m_permissions.end(), "publish_actions"),
                            m_permissions.end());
    }
    if (m_completion) {
        // A copy: the completion may drop this session and its completion.
        const Completion completion = m_completion;
        completion(shared_from_this(), m_state);
    }
}

void SocialNetworkSession::closeAndClearTokenInformation() {
    close();
    LocalSocialNetwork::getInstance()->forbidGame();
}

void SocialNetworkSession::close() {
    if (m_state == SocialNetworkSessionState::Opening) {
        // An opening session is first withdrawn from the pending login.
        LocalSocialNetwork::getInstance()->dropLoginOf(this);
    }
    // ClosedLoginFailed is kept, so the failure stays visible after close.
    if (m_state != SocialNetworkSessionState::ClosedLoginFailed) {
        m_state = SocialNetworkSessionState::Closed;
    }
    // The token is revoked even when empty, so any handle made with it stops working.
    LocalSocialNetwork::getInstance()->revokeAccessToken(m_accessToken);
    m_accessToken.clear();
    m_expirationDate = 0.0;
}

void SocialNetworkSession::handleDidBecomeActive() {
    ++m_activations;
}

bool SocialNetworkSession::handleOpenURL(const std::string& url) {
    m_lastOpenedURL = url;
    return url.rfind(LocalSocialNetwork::urlScheme() + ":", 0) == 0;
}

}  // namespace VRKLibrary
