/*
 * Resolves the engine's resource folder and its per-user writable data folder on Linux. Each
 * getter recomputes its answer on every call, in priority order: a path stored through the setter,
 * then an environment variable, then a default. Each result is made absolute, normalised and
 * stripped of trailing slashes. The documents and writable-path getters also create their folders
 * before returning them.
 */
#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// An empty string means no override. The setters store paths as given, and the getters resolve
// them at each call, so a change takes effect on the next call.
std::string s_resourceRoot;
std::string s_dataHome;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string withoutFinalSlash(std::string path) {
    // A lone "/" is kept, so the filesystem root never becomes an empty string.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string absolute(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    // If the path cannot be made absolute it is returned as given, with only trailing slashes
    // removed. Otherwise "a/./b/" run from /x becomes "/x/a/b".
    return withoutFinalSlash(error ? path : full.lexically_normal().string());
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) {
        return home;
    }
    const passwd* entry = getpwuid(getuid());
    // Without HOME, falls back to the password database entry, then to "/tmp".
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/tmp";
}

// The phone keeps these folders in place for the app; here they are made on demand.
void ensureDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Failure is only logged; the caller still receives the path.
    if (error) {
        GELog("cannot create the folder %s: %s", path.c_str(), error.message().c_str());
    }
}

}  // namespace

std::string PlatformDirectories::resourceRoot() {
    if (!s_resourceRoot.empty()) {
        return absolute(s_resourceRoot);
    }
    std::string fromEnvironment = environment(kResourcesVariable);
    if (!fromEnvironment.empty()) {
        return absolute(fromEnvironment);
    }
    return absolute(GE_DEFAULT_RESOURCE_ROOT);
}

void PlatformDirectories::setResourceRoot(const std::string& path) {
    s_resourceRoot = path;
}

std::string PlatformDirectories::dataHome() {
    if (!s_dataHome.empty()) {
        return absolute(s_dataHome);
    }
    std::string fromEnvironment = environment(kDataDirVariable);
    if (!fromEnvironment.empty()) {
        return absolute(fromEnvironment);
    }
    std::string xdg = environment("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg.empty() || xdg.front() != '/') {
        // With XDG_DATA_HOME unset and HOME=/home/u, the data home becomes /home/u/.local/share/
        // followed by kGameFolder.
        xdg = homeDirectory() + "/.local/share";
    }
    return absolute(withoutFinalSlash(xdg) + "/" + kGameFolder);
}

void PlatformDirectories::setDataHome(const std::string& path) {
    s_dataHome = path;
}

std::string PlatformDirectories::documentsDirectory() {
    std::string documents = dataHome() + "/Documents";
    ensureDirectory(documents);
    return documents;
}

std::string PlatformDirectories::writablePath() {
    std::string home = dataHome();
    ensureDirectory(home);
    // The trailing slash lets callers append a file name directly; "/" already ends in one.
    return home == "/" ? home : home + "/";
}

}  // namespace engine
