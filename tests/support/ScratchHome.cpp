#include "tests/support/ScratchHome.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

std::string s_path;
pid_t s_owner = 0;

// The user's own settings for the game, SDL, the folders, the GL driver's
// threads and the language: a test that wants one sets it.
constexpr const char* kScrubbedPrefixes[] = {"RUNNER_", "SDL_", "XDG_", "LC_", "MESA_"};
constexpr const char* kScrubbedNames[] = {"HOME", "LP_NUM_THREADS", "LANGUAGE", "LANG"};

bool isScrubbed(const std::string& name) {
    for (const char* prefix : kScrubbedPrefixes) {
        if (name.compare(0, std::strlen(prefix), prefix) == 0) {
            return true;
        }
    }
    for (const char* scrubbed : kScrubbedNames) {
        if (name == scrubbed) {
            return true;
        }
    }
    return false;
}

std::filesystem::path temporaryRoot() {
    std::error_code error;
    std::filesystem::path root = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : root;
}

}  // namespace

bool ScratchHome::enter() {
    std::error_code error;
    // A test program started by another keeps the home and settings its parent gave it.
    if (const char* inherited = std::getenv(kScratchVariable);
        inherited != nullptr && *inherited != '\0' && std::filesystem::is_directory(inherited, error)) {
        s_path = inherited;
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
    scrubEnvironment();
    return true;
}

const std::string& ScratchHome::path() { return s_path; }

void ScratchHome::scrubEnvironment() {
    std::vector<std::string> names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (isScrubbed(name)) {
            names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        ::unsetenv(name.c_str());
    }
    const struct {
        const char* name;
        std::string value;
    } settings[] = {
        {"HOME", s_path + "/home"},
        {"XDG_DATA_HOME", s_path + "/home/.local/share"},
        {"XDG_CONFIG_HOME", s_path + "/home/.config"},
        {"XDG_CACHE_HOME", s_path + "/home/.cache"},
        {"XDG_STATE_HOME", s_path + "/home/.local/state"},
        {kScratchVariable, s_path},
        // Mesa's compiled shaders outlive the scratch home, so a later test
        // program need not compile them again; they are no setting.
        {"MESA_SHADER_CACHE_DIR", (temporaryRoot() / ("runner-test-shader-cache-" + std::to_string(getuid()))).string()},
        {"LANG", "C.UTF-8"},
        // No test plays through the user's speakers.
        {"SDL_AUDIODRIVER", "dummy"},
        // The Python helpers live in the checkout, which must stay clean.
        {"PYTHONDONTWRITEBYTECODE", "1"},
    };
    for (const auto& setting : settings) {
        ::setenv(setting.name, setting.value.c_str(), 1);
    }
    std::error_code error;
    std::filesystem::create_directories(s_path + "/home", error);
}

void ScratchHome::removeAtExit() {
    // A forked child that exits leaves its parent's home alone.
    if (s_owner != getpid()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(s_path, ignored);
}

}  // namespace testsupport
