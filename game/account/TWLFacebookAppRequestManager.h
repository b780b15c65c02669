#pragma once

#include <map>
#include <string>
#include <vector>

// Stand-in for the game's app-request manager until the game's own class
// takes its place: it keeps the URLs the social network opened into the game
// (path and query pairs) and writes down which of its start-up calls were
// made; no request is sent from here.
class TWLFacebookAppRequestManager {
public:
    struct OpenedURL {
        std::string path;
        std::map<std::string, std::string> query;
    };

    // Created on first use; lives until the process ends.
    static TWLFacebookAppRequestManager* getInstance();

    void handleOpenUrl(const std::string& path, const std::map<std::string, std::string>& query);

    // The start-up of a social-network player's session; each is written
    // down by its name.
    void requestFriendDevices() { m_calls.emplace_back("requestFriendDevices"); }
    void deletePendingRequests() { m_calls.emplace_back("deletePendingRequests"); }
    void requestAppRequests() { m_calls.emplace_back("requestAppRequests"); }
    // The lobby asks for the player's friends on each entry.
    void requestMyFriends() { m_calls.emplace_back("requestMyFriends"); }

    const std::vector<OpenedURL>& openedURLs() const { return m_openedURLs; }
    void clearOpenedURLs() { m_openedURLs.clear(); }
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    TWLFacebookAppRequestManager() = default;

    std::vector<OpenedURL> m_openedURLs;
    std::vector<std::string> m_calls;
};
