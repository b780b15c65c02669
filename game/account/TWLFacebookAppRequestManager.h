#pragma once

#include <map>
#include <string>
#include <vector>

// Stand-in for the game's app-request manager until the game's own class
// takes its place: it keeps the URLs the social network opened into the game
// (path and query pairs); no request is sent from here.
class TWLFacebookAppRequestManager {
public:
    struct OpenedURL {
        std::string path;
        std::map<std::string, std::string> query;
    };

    // Created on first use; lives until the process ends.
    static TWLFacebookAppRequestManager* getInstance();

    void handleOpenUrl(const std::string& path, const std::map<std::string, std::string>& query);

    const std::vector<OpenedURL>& openedURLs() const { return m_openedURLs; }
    void clearOpenedURLs() { m_openedURLs.clear(); }

private:
    TWLFacebookAppRequestManager() = default;

    std::vector<OpenedURL> m_openedURLs;
};
