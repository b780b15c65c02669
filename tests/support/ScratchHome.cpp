#include "tests/support/ScratchHome.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/support/BuildPaths.h"

extern char** environ;

namespace testsupport {

namespace {

std::string s_path;
pid_t s_owner = 0;

// Names, in a scratch folder, the process that made it.
constexpr char kOwnerFile[] = "owner";

// What ends a program before its exit handlers run and can still be caught:
// an abort (a failed check, a sanitizer's report) and a request to end.
constexpr int kEndingSignals[] = {SIGABRT, SIGTERM, SIGINT, SIGHUP};

std::filesystem::path temporaryRoot() {
    std::error_code error;
    std::filesystem::path root = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : root;
}

// The "clear" and "set" lines of tests/support/test_environment.txt; the
// indented lines under them are the isolation check's.
struct EnvironmentList {
    std::vector<std::string> cleared;  // names, and prefixes ending in '*'
    std::vector<std::pair<std::string, std::string>> settings;
};

bool readEnvironmentList(const std::string& file, EnvironmentList& list) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "cannot read the test environment list %s\n", file.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || std::isspace(static_cast<unsigned char>(line[0]))) {
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string keyword = line.substr(0, space);
        const std::string entry = space == std::string::npos ? "" : line.substr(space + 1);
        const std::size_t equals = entry.find('=');
        if (keyword == "clear" && !entry.empty()) {
            list.cleared.push_back(entry);
        } else if (keyword == "set" && equals != std::string::npos && equals > 0) {
            list.settings.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
        } else {
            std::fprintf(stderr, "%s: cannot read the line \"%s\"\n", file.c_str(), line.c_str());
            return false;
        }
    }
    return true;
}

bool isCleared(const std::string& name, const std::vector<std::string>& cleared) {
    for (const std::string& entry : cleared) {
        const bool prefix = entry.back() == '*';
        if (prefix ? name.compare(0, entry.size() - 1, entry, 0, entry.size() - 1) == 0 : name == entry) {
            return true;
        }
    }
    return false;
}

std::string withPlaces(std::string value, const std::vector<std::pair<std::string, std::string>>& places) {
    for (const auto& [placeholder, text] : places) {
        for (std::size_t at = value.find(placeholder); at != std::string::npos;
             at = value.find(placeholder, at + text.size())) {
            value.replace(at, placeholder.size(), text);
        }
    }
    return value;
}

// A live process's parent and start time; with its id the start time names
// it for good, where an id alone is given out again.
bool readProcess(pid_t pid, pid_t& parent, unsigned long long& started) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(in, text);
    // The command's name may hold spaces and parentheses; the fields after it do not.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) {
        return false;
    }
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string skipped;
    fields >> skipped >> parent;
    // The start time is the 22nd field; the parent's id was the 4th.
    for (int field = 5; field < 22; ++field) {
        fields >> skipped;
    }
    fields >> started;
    return static_cast<bool>(fields);
}

// Removes the folder and all it holds with system calls only, as a signal
// handler may: nothing allocated, no lock taken. True when it is gone.
bool removeTree(int parent, const char* name) {
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        alignas(dirent64) char entries[2048];
        // Entries removed while the folder is read may hide others: read it
        // again until a reading removes nothing.
        for (bool removed = true; removed;) {
            removed = false;
            lseek(folder, 0, SEEK_SET);
            for (ssize_t size; (size = getdents64(folder, entries, sizeof entries)) > 0;) {
                for (ssize_t at = 0; at < size;) {
                    const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                    at += entry->d_reclen;
                    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
                        continue;
                    }
                    removed = unlinkat(folder, entry->d_name, 0) == 0 || removeTree(folder, entry->d_name) || removed;
                }
            }
        }
        close(folder);
    }
    return unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
}

// The handler runs once, then the signal ends the program as it would have.
void handleEndingSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signalNumber : kEndingSignals) {
        // A signal the program was told to ignore (nohup's hang-up) stays ignored.
        struct sigaction before {};
        if (sigaction(signalNumber, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            sigaction(signalNumber, &action, nullptr);
        }
    }
}

}  // namespace

bool ScratchHome::enter() {
    // A test program started by another keeps the home and settings its parent gave it.
    if (const char* named = std::getenv(kScratchVariable); named != nullptr && *named != '\0' && handedDown(named)) {
        s_path = named;
        return true;
    }
    std::string pattern = (temporaryRoot() / "runner-test-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a scratch home under %s: %s\n", temporaryRoot().c_str(),
                     std::strerror(errno));
        return false;
    }
    s_path = pattern;
    s_owner = getpid();
    std::atexit(&ScratchHome::removeAtExit);
    handleEndingSignals(&ScratchHome::removeOnSignal);
    pid_t parent = 0;
    unsigned long long started = 0;
    if (!readProcess(s_owner, parent, started)) {
        std::fprintf(stderr, "cannot read this process's start time from /proc\n");
        return false;
    }
    std::ofstream(s_path + "/" + kOwnerFile) << s_owner << ' ' << started << '\n';
    return applyEnvironmentList();
}

const std::string& ScratchHome::path() { return s_path; }

std::string ScratchHome::temporaryFolder() { return s_path.empty() ? temporaryRoot().string() : s_path + "/tmp"; }

// Only a scratch folder a test program above this one made and handed down
// is shared: its owner file names one of this process's ancestors. One named
// by anyone else (a shell that kept the variable, a run long gone) is not.
bool ScratchHome::handedDown(const std::string& folder) {
    std::ifstream owner(folder + "/" + kOwnerFile);
    pid_t ownerId = 0;
    unsigned long long ownerStarted = 0;
    if (!(owner >> ownerId >> ownerStarted)) {
        return false;
    }
    for (pid_t pid = getppid(); pid > 0;) {
        pid_t parent = 0;
        unsigned long long started = 0;
        if (!readProcess(pid, parent, started)) {
            return false;
        }
        if (pid == ownerId && started == ownerStarted) {
            return true;
        }
        pid = parent;
    }
    return false;
}

bool ScratchHome::applyEnvironmentList() {
    EnvironmentList list;
    if (!readEnvironmentList(std::string(buildpaths::kProjectSourceDir) + "/tests/support/test_environment.txt",
                             list)) {
        return false;
    }
    std::vector<std::string> names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (isCleared(name, list.cleared)) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        ::unsetenv(name.c_str());
    }
    const std::vector<std::pair<std::string, std::string>> places = {
        {"{scratch}", s_path}, {"{temp}", temporaryRoot().string()}, {"{uid}", std::to_string(getuid())}};
    for (const auto& [name, value] : list.settings) {
        ::setenv(name.c_str(), withPlaces(value, places).c_str(), 1);
    }
    ::setenv(kScratchVariable, s_path.c_str(), 1);
    std::error_code error;
    if (const char* home = std::getenv("HOME"); home != nullptr) {
        std::filesystem::create_directories(home, error);
    }
    std::filesystem::create_directories(temporaryFolder(), error);
    return true;
}

void ScratchHome::removeAtExit() {
    // A forked child that exits leaves its parent's home alone.
    if (s_owner == getpid()) {
        removeTree(AT_FDCWD, s_path.c_str());
    }
}

void ScratchHome::removeOnSignal(int signalNumber) {
    removeAtExit();
    // Raised again with the handler reset, it ends the program once this returns.
    raise(signalNumber);
}

}  // namespace testsupport
