#include "game/account/TWLFacebookAppRequestManager.h"

TWLFacebookAppRequestManager* TWLFacebookAppRequestManager::getInstance() {
    static TWLFacebookAppRequestManager* instance = new TWLFacebookAppRequestManager();
    return instance;
}

void TWLFacebookAppRequestManager::handleOpenUrl(const std::string& path,
                                                 const std::map<std::string, std::string>& query) {
    m_openedURLs.push_back({path, query});
}
