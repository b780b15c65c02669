#include "game/account/SocialNetworkSession.h"

SocialNetworkSession* SocialNetworkSession::activeSession() {
    static SocialNetworkSession* session = new SocialNetworkSession();
    return session;
}

bool SocialNetworkSession::handleOpenURL(const std::string& url) {
    m_lastOpenedURL = url;
    return m_claimsOpenedURLs;
}
