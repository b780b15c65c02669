#include "game/foundation/VRKFileUtils.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "engine/platform/PlatformDirectories.h"

namespace VRKLibrary {

VRKFileUtils* VRKFileUtils::getInstance() {
    // Lives to the end of the process: the engine's lookup keeps a pointer to it.
    static VRKFileUtils* s_pInstance = new VRKFileUtils();
    return s_pInstance;
}

std::string VRKFileUtils::resolveDownloadPath(const std::string& name) {
    return resolveIn("/DnModule/", name);
}

std::string VRKFileUtils::resolveMetaDataPath(const std::string& name) {
    return resolveIn("/MetaData/", name);
}

bool VRKFileUtils::isFileExist(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    if (!file) {
        return false;
    }
    // A folder opens for reading on Linux, yet holds no file to load.
    struct stat info {};
    return ::fstat(fileno(file.get()), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string VRKFileUtils::resolveIn(const char* folder, const std::string& name) {
    std::string candidate = engine::PlatformDirectories::documentsDirectory() + folder + name;
    return isFileExist(candidate) ? candidate : name;
}

}  // namespace VRKLibrary
