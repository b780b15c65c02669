#pragma once

#include <string>

// Stand-in for the social network's active session, of which the platform
// delegate needs three calls. There is no social network on this platform:
// the session is never open, so it claims no opened URL unless a test tells
// it to.
class SocialNetworkSession {
public:
    static SocialNetworkSession* activeSession();

    void handleDidBecomeActive() { ++m_activations; }
    // Whether the session took the URL as its own.
    bool handleOpenURL(const std::string& url);
    void close() { ++m_closes; }

    int activations() const { return m_activations; }
    int closes() const { return m_closes; }
    const std::string& lastOpenedURL() const { return m_lastOpenedURL; }
    void setClaimsOpenedURLs(bool claims) { m_claimsOpenedURLs = claims; }

private:
    SocialNetworkSession() = default;

    int m_activations = 0;
    int m_closes = 0;
    bool m_claimsOpenedURLs = false;
    std::string m_lastOpenedURL;
};
