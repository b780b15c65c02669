#pragma once

#include <string>

namespace engine {

// How the game tells the file lookup about the copies it downloaded into its
// documents folder. The game installs one at start-up
// (GEFileUtils::setFileResolver); the engine never names the game's classes.
class GEFileResolver {
public:
    virtual ~GEFileResolver() = default;

    // The downloaded copy of a resource name, or the name unchanged when there is none.
    virtual std::string resolveDownloadPath(const std::string& name) = 0;
    // The downloaded data-file copy of a candidate path, or the candidate unchanged.
    virtual std::string resolveMetaDataPath(const std::string& name) = 0;
    // Anything is at the path, whether or not it can be opened.
    virtual bool isFileExist(const std::string& path) = 0;
};

}  // namespace engine
