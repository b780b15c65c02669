#include "game/net/DownloadModuleWrapper.h"

#include "game/net/DownloadModule.h"

void DownloadModuleWrapper::sharedManager() {
    DownloadModule::sharedManager();
}

int DownloadModuleWrapper::downloadHeadRevisionWithProjectName(const std::string& project) {
    return DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(project);
}

int DownloadModuleWrapper::revisionWithProjectName(const std::string& project) {
    return DownloadModule::sharedManager()->revisionWithProjectName(project);
}

int DownloadModuleWrapper::getServerHeadRevisionWithProjectName(const std::string& project) {
    return DownloadModule::sharedManager()->getServerHeadRevisionWithProjectName(project);
}
