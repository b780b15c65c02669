#pragma once

#include <string>

#include "engine/platform/GEFileResolver.h"

namespace VRKLibrary {

// The game's view of its documents folder: copies of resources and data files
// that it downloaded win over the ones shipped with the game. Installed into
// the engine's file lookup at start-up:
//   engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
class VRKFileUtils : public engine::GEFileResolver {
public:
    static VRKFileUtils* getInstance();

    // <documents>/DnModule/<name> when that file exists, else the name unchanged.
    std::string resolveDownloadPath(const std::string& name) override;
    // <documents>/MetaData/<name> when that file exists, else the name unchanged.
    std::string resolveMetaDataPath(const std::string& name) override;
    // The path names a file (not a folder) that opens for reading.
    bool isFileExist(const std::string& path) override;

    VRKFileUtils(const VRKFileUtils&) = delete;
    VRKFileUtils& operator=(const VRKFileUtils&) = delete;

private:
    VRKFileUtils() = default;
    ~VRKFileUtils() override = default;

    std::string resolveIn(const char* folder, const std::string& name);
};

}  // namespace VRKLibrary
