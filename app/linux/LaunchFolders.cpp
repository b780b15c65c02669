/*
 * Checks the two folders a launch depends on. Each check returns one sentence naming the folder
 * and its problem, or an empty string when the folder is usable. Filesystem errors are taken as
 * error codes, so neither check throws on a missing or unreadable path.
 */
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
    // A missing folder is made along with any missing parents; an existing folder goes straight to
    // the write test.
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return "nothing can be saved in " + folder + ": the folder cannot be made (" + error.message() + ")";
        }
        // The path is checked again after making it, so anything other than a folder at that path
        // is reported as not a folder.
        if (!std::filesystem::is_directory(folder, error)) {
            return "nothing can be saved in " + folder + ": it is not a folder";
        }
    }
    std::string probe = folder + "/.write-check-XXXXXX";
    // mkstemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated buffer rather
    // than the string's own data.
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        // errno is read right after mkstemp fails, before another call can change it.
        return "nothing can be saved in " + folder + ": " + std::strerror(errno);
    }
    close(descriptor);
    // The probe file is closed and removed, leaving the folder as it was.
    unlink(name.data());
    return "";
}

std::string LaunchFolders::resourceRootProblem(const std::string& folder) {
    const std::string root = "the resource root " + folder;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // A missing root is checked before the error code, so it gets its own message rather than the
    // generic read failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        return root + " is not there (build it with ./play, or name one with --resources)";
    }
    if (error) {
        return root + " cannot be read (" + error.message() + ")";
    }
    if (!std::filesystem::is_directory(status)) {
        return root + " is a file, not a folder (name the folder the build made with --resources)";
    }
    // Every lookup ends in it, and the start-up reads its sounds, title and
    // tables from there first: without it the game would only show black.
    if (!std::filesystem::is_directory(folder + "/" + kLastResourceFolder, error)) {
        return root + " was not made by the build: it has no " + kLastResourceFolder +
               " folder (content/ holds only the sources; build them with ./play, or name the folder the build "
               "made with --resources)";
    }
    return "";
}
