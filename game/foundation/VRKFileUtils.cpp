/*
 * Implements the game's file service on POSIX calls and the engine's file utilities. Operations
 * that create or write refuse a path holding a NUL byte with a log, and the existence checks
 * answer false for one. Presence is asked with lstat and readability with stat and a trial fopen.
 * Folders are made one level at a time with mkdir, and every write goes through the engine's
 * atomic write. The resolve methods keep the joined documents-folder path only when it names a
 * readable regular file.
 */
#include "game/foundation/VRKFileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/foundation/iOSPathFinder.h"

namespace VRKLibrary {

namespace {

// stat follows links, so a link to a folder counts as one; a failed stat (nothing there, no
// permission) answers false.
bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string documentsDirectory() {
    return iOSPathFinder::getInstance()->getDocumentsDirectory();
}

// A path holding a NUL would be cut short by the C string the system takes,
// and the short path would pass every check made on the whole one.
bool holdsNul(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

bool refusedForNul(const std::string& path) {
    if (!holdsNul(path)) {
        return false;
    }
    engine::GELog("refused a path holding a NUL byte: \"%s\"...", path.c_str());
    return true;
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
    if (holdsNul(path)) {
        return false;
    }
    // Asked of the file system, not by opening: a stored file that is there
    // but cannot be read must never count as missing and be written over.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool VRKFileUtils::isRegularFile(const std::string& path) {
    if (holdsNul(path)) {
        return false;
    }
    struct stat info {};
    // stat follows links, so a link to a regular file passes; a folder, a device or a link leading
    // nowhere is refused here.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    // The trial open proves read permission, and the unique_ptr closes the file on return.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    return file != nullptr;
}

bool VRKFileUtils::createDirectory(const std::string& path) {
    if (refusedForNul(path)) {
        return false;
    }
    // A plain file of the same name is not a folder, so it falls through to mkdir, which then
    // fails.
    if (isDirectory(path)) {
        engine::GELog("Directory : %s is already exist", path.c_str());
        return true;
    }
    if (::mkdir(path.c_str(), 0777) != 0) {
        // errno is saved first, since the log call may change it.
        const int error = errno;
        engine::GELog("Directory : %s createing error (%s)", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

bool VRKFileUtils::createDirectories(const std::string& path) {
    if (refusedForNul(path)) {
        return false;
    }
    // An absolute path starts with an empty piece ("/"); a doubled or final
    // '/' gives a piece ending in "//"; both exist already.
    std::string accumulated;
    // For "/a/b" the accumulated path runs "/", "/a/", "/a/b/", each tried in turn.
    for (const std::string& piece : splitString(path, "/")) {
        accumulated += piece + "/";
        // Existing levels are skipped here, without the "already exist" log that createDirectory
        // would write.
        if (!isDirectory(accumulated) && !createDirectory(accumulated)) {
            return false;
        }
    }
    return true;
}

bool VRKFileUtils::writeFile(const std::string& path, const char* text) {
    if (refusedForNul(path)) {
        return false;
    }
    if (text == nullptr) {
        engine::GELog("nothing to write to %s", path.c_str());
        return false;
    }
    // strlen stops the text at its first NUL; an empty text writes an empty file.
    return engine::GEFileUtils::sharedFileUtils()->writeFileAtomically(
        path.c_str(), reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

bool VRKFileUtils::writeFileBytes(const std::string& path, const void* bytes, std::size_t size) {
    if (refusedForNul(path)) {
        return false;
    }
    // A null pointer with size 0 is allowed and writes an empty file.
    if (bytes == nullptr && size > 0) {
        engine::GELog("nothing to write to %s", path.c_str());
        return false;
    }
    // With size 0 the engine gets this byte's address instead of a possibly null pointer; no byte
    // is written.
    static const unsigned char kNothing = 0;
    return engine::GEFileUtils::sharedFileUtils()->writeFileAtomically(
        path.c_str(), size > 0 ? static_cast<const unsigned char*>(bytes) : &kNothing, size);
}

bool VRKFileUtils::isPlainRelativePath(const std::string& path, std::string* why) {
    const auto refuse = [why](const char* reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    if (path.empty()) {
        return refuse("the path is empty");
    }
    if (path.size() > kMaxRelativePathLength) {
        return refuse("the path is too long");
    }
    if (path.front() == '/') {
        return refuse("the path is absolute");
    }
    for (unsigned char c : path) {
        // The range below 0x20 takes in NUL, so a path holding one is refused here; bytes from
        // 0x80 up pass.
        if (c < 0x20 || c == 0x7F) {
            return refuse("the path holds a control character");
        }
        if (c == '\\') {
            return refuse("the path holds a backslash");
        }
    }
    for (const std::string& piece : splitString(path, "/")) {
        // A doubled slash ("a//b") or a final one gives an empty piece.
        if (piece.empty()) {
            return refuse("the path has an empty piece");
        }
        if (piece == "." || piece == "..") {
            return refuse("the path has a \".\" or \"..\" piece");
        }
        if (piece.size() > kMaxPathComponentLength) {
            return refuse("a piece of the path is too long");
        }
    }
    return true;
}

bool VRKFileUtils::isInsideDirectory(const std::string& path, const std::string& directory) {
    // Only the folder part is resolved, so the file need not exist yet: "x/y.png" gives "x/", and
    // a name without a slash stands for the working folder ".".
    const std::size_t slash = path.rfind('/');
    const std::string parent = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::unique_ptr<char, void (*)(void*)> resolvedParent(::realpath(parent.c_str(), nullptr), &std::free);
    std::unique_ptr<char, void (*)(void*)> resolvedDirectory(::realpath(directory.c_str(), nullptr), &std::free);
    // realpath fails when either folder is missing or unreachable, and the answer is then false.
    if (!resolvedParent || !resolvedDirectory) {
        return false;
    }
    const std::string inner = resolvedParent.get();
    std::string outer = resolvedDirectory.get();
    if (inner == outer) {
        return true;
    }
    // The slash keeps a sibling from matching: "/d/Dn" prefixes "/d/DnX", "/d/Dn/" does not.
    if (outer.back() != '/') {
        outer += '/';
    }
    return inner.compare(0, outer.size(), outer) == 0;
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
    // A folder that cannot be made is logged by createDirectory, and the path is returned all the
    // same.
    if (!isDirectory(directory)) {
        createDirectory(directory);
    }
    return directory;
}

std::string VRKFileUtils::resolveIn(const std::string& folder, const std::string& name) {
    const std::string candidate = folder + name;
    // The folder getters end in '/', so the name joins directly: "<documents>/DnModule/" +
    // "ui/a.png".
    return isRegularFile(candidate) ? candidate : name;
}

}  // namespace VRKLibrary
