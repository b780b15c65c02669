#pragma once

#include <string>

namespace engine {

// Where the game's folders are on Linux: the resource root stands for the
// application bundle, the data home holds the documents folder and the
// user-defaults file. Each can be set by the app (command line), by an
// environment variable, or falls back to a default.
class PlatformDirectories {
public:
    static constexpr const char* kResourcesVariable = "RUNNER_RESOURCES";
    static constexpr const char* kDataDirVariable = "RUNNER_DATA_DIR";
    static constexpr const char* kGameFolder = "runner";

    // The resource root as an absolute path without a final "/": the setter's
    // value, else $RUNNER_RESOURCES, else the resource root the build made.
    static std::string resourceRoot();
    // An empty path goes back to the environment or the default.
    static void setResourceRoot(const std::string& path);

    // The data home without a final "/": the setter's value, else
    // $RUNNER_DATA_DIR, else $XDG_DATA_HOME/runner, else ~/.local/share/runner.
    static std::string dataHome();
    static void setDataHome(const std::string& path);

    // <data home>/Documents, created when missing.
    static std::string documentsDirectory();
    // <data home>/ (with the final "/"), created when missing. It holds the
    // player's only records, so it is never a cache folder.
    static std::string writablePath();
};

}  // namespace engine
