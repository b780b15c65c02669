#include "game/foundation/VRKFileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/foundation/iOSPathFinder.h"

namespace VRKLibrary {

namespace {

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string documentsDirectory() {
    return iOSPathFinder::getInstance()->getDocumentsDirectory();
}

}  // namespace

VRKFileUtils* VRKFileUtils::getInstance() {
    // Lives to the end of the process: the engine's lookup keeps a pointer to it.
    static VRKFileUtils* s_pInstance = new VRKFileUtils();
    return s_pInstance;
}

std::string VRKFileUtils::resolveDownloadPath(const std::string& name) {
    return resolveIn(getDownloadDirectory(), name);
}

std::string VRKFileUtils::resolveMetaDataPath(const std::string& name) {
    return resolveIn(getMetaDataDirectory(), name);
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

bool VRKFileUtils::createDirectory(const std::string& path) {
    if (isDirectory(path)) {
        engine::GELog("Directory : %s is already exist", path.c_str());
        return true;
    }
    if (::mkdir(path.c_str(), 0777) != 0) {
        const int error = errno;
        engine::GELog("Directory : %s createing error (%s)", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

bool VRKFileUtils::createDirectories(const std::string& path) {
    // An absolute path starts with an empty piece ("/"); a doubled or final
    // '/' gives a piece ending in "//"; both exist already.
    std::string accumulated;
    for (const std::string& piece : splitString(path, "/")) {
        accumulated += piece + "/";
        if (!isDirectory(accumulated) && !createDirectory(accumulated)) {
            return false;
        }
    }
    return true;
}

bool VRKFileUtils::writeFile(const std::string& path, const char* text) {
    if (text == nullptr) {
        engine::GELog("nothing to write to %s", path.c_str());
        return false;
    }
    return engine::GEFileUtils::sharedFileUtils()->writeFileAtomically(
        path.c_str(), reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

std::unique_ptr<unsigned char[]> VRKFileUtils::readFile(const std::string& path, unsigned long* size) {
    unsigned long read = 0;
    std::unique_ptr<unsigned char[]> data(
        engine::GEFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &read));
    if (size != nullptr) {
        *size = data ? read : 0;
    }
    return data;
}

std::string VRKFileUtils::getMetaDataDirectory() {
    return documentsDirectory() + kMetaDataFolder;
}

std::string VRKFileUtils::getDownloadDirectory() {
    return documentsDirectory() + kDownloadFolder;
}

std::string VRKFileUtils::getUrlImageDirectory() {
    const std::string directory = documentsDirectory() + kUrlImageFolder;
    if (!isDirectory(directory)) {
        createDirectory(directory);
    }
    return directory;
}

std::string VRKFileUtils::resolveIn(const std::string& folder, const std::string& name) {
    const std::string candidate = folder + name;
    return isFileExist(candidate) ? candidate : name;
}

}  // namespace VRKLibrary
