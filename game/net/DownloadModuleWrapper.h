#pragma once

#include <string>

#include "game/foundation/VRKSingleton.h"

// The game code's front of the download module (DownloadModule).
class DownloadModuleWrapper : public VRKLibrary::VRKSingleton<DownloadModuleWrapper> {
public:
    // Makes sure the module's shared instance exists.
    void sharedManager();
    // The project's revision after fetching everything up to the head.
    int downloadHeadRevisionWithProjectName(const std::string& project);
    int revisionWithProjectName(const std::string& project);
    int getServerHeadRevisionWithProjectName(const std::string& project);

private:
    friend class VRKLibrary::VRKSingleton<DownloadModuleWrapper>;
    DownloadModuleWrapper() = default;
};
