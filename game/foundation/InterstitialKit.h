#pragma once

#include <set>
#include <string>
#include <vector>

// Stands in for the interstitial-advertising service, which does not exist
// here: nothing loads into the cache unless a test scripts it, and only a
// cached interstitial is shown (its location recorded), closing at once. A
// show asked for with nothing cached is recorded as asked and reports
// nothing, as no advertisement appeared. Main thread only.
class InterstitialKit {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual bool shouldRequestInterstitial(const std::string& location) = 0;
        virtual bool shouldRequestInterstitialsInFirstSession() = 0;
        virtual bool shouldDisplayInterstitial(const std::string& location) = 0;
        virtual void didCacheInterstitial(const std::string& location) = 0;
        virtual void didFailToLoadInterstitial(const std::string& location) = 0;
        virtual void didDismissInterstitial(const std::string& location) = 0;
        virtual void didCloseInterstitial(const std::string& location) = 0;
        virtual void didClickInterstitial(const std::string& location) = 0;
    };

    static InterstitialKit* sharedKit();

    void setDelegate(Delegate* delegate) { m_delegate = delegate; }
    // The application's credentials; never logged.
    void setAppId(const std::string& appId) { m_appId = appId; }
    void setAppSignature(const std::string& signature) { m_appSignature = signature; }
    // Needs both credentials; false (logged) without them.
    bool startSession();
    void cacheInterstitial(const std::string& location);
    void showInterstitial(const std::string& location);

    int sessionsStarted() const { return m_sessionsStarted; }
    const std::vector<std::string>& cacheRequests() const { return m_cacheRequests; }
    const std::vector<std::string>& showRequests() const { return m_showRequests; }
    const std::vector<std::string>& shownLocations() const { return m_shownLocations; }
    // Scripts whether a cache request loads (tests); off by default.
    void setLoadsInterstitials(bool loads) { m_loads = loads; }
    // Forgets what was asked (tests); the delegate stays.
    void clearRecords();

private:
    InterstitialKit() = default;

    Delegate* m_delegate = nullptr;
    std::string m_appId;
    std::string m_appSignature;
    int m_sessionsStarted = 0;
    std::vector<std::string> m_cacheRequests;
    std::vector<std::string> m_showRequests;
    std::vector<std::string> m_shownLocations;
    std::set<std::string> m_cached;
    bool m_loads = false;
};
