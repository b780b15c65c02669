#include "app/linux/LaunchFolders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

std::string LaunchFolders::dataHomeProblem(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "nothing can be saved in " + folder + ": the folder cannot be made (" + error.message() + ")";
        }
        if (!std::filesystem::is_directory(folder, error)) {
            return "nothing can be saved in " + folder + ": it is not a folder";
        }
    }
    std::string probe = folder + "/.write-check-XXXXXX";
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        return "nothing can be saved in " + folder + ": " + std::strerror(errno);
    }
    close(descriptor);
    unlink(name.data());
    return "";
}

std::string LaunchFolders::resourceRootProblem(const std::string& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return "";
    }
    return "the resource root " + folder + " is not there (build it with ./play, or name one with --resources)";
}
