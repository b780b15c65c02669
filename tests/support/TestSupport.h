#pragma once

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ScratchHome.h"

// Helpers shared by every test binary: a scratch folder per test and running
// the independent tools (python3, ImageMagick, gzip, ...) that make fixtures.
extern char** environ;

namespace testsupport {

using Bytes = std::vector<unsigned char>;

inline std::string readFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a file, making its parent folders.
inline void writeBytes(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A text quoted for the shell.
// How many times part occurs in text, overlaps counted.
inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Bytes as lower-case hexadecimal, for a failure message.
inline std::string hexOf(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

// Runs a shell command; true when it exited with 0. Its output (standard
// output and error) goes to *output when given.
// A command's exit status (-1 when it did not exit normally) and everything it printed.
struct CommandResult {
    int status = -1;
    std::string output;
};

inline CommandResult runWithStatus(const std::string& command) {
    CommandResult result;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), &pclose);
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        result.output.append(buffer, count);
    }
    const int raw = pclose(pipe.release());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// Runs a shell command; true when it exited with 0. Its output (standard
// output and error) goes to *output when given.
inline bool runCommand(const std::string& command, std::string* output = nullptr) {
    CommandResult result = runWithStatus(command);
    if (output != nullptr) {
        *output = result.output;
    }
    return result.status == 0;
}

// True when a program can be found on the PATH.
inline bool hasProgram(const std::string& name) {
    return runCommand("command -v " + quoted(name) + " >/dev/null");
}

// ImageMagick itself, not a look-alike.
inline bool hasImageMagick() {
    std::string version;
    return runCommand("convert -version", &version) && version.find("ImageMagick") != std::string::npos;
}

inline bool hasPython() {
    return runCommand("python3 -c 'import plistlib, zlib, gzip'");
}

// Asks a child process to end, kills it when it has not within the grace,
// and reaps it.
inline void endChild(pid_t child, std::chrono::seconds grace) {
    kill(child, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// How long a child process a test waits for may run: far past what any
// takes, so that only one that would never end meets it.
constexpr std::chrono::seconds kChildCeiling{300};

// The wait status of a child process once it ends, or -1 when it is not
// this process's child or ran past the limit: then it is asked to end (a test
// program removes its scratch folder), killed when it still runs, reaped,
// and named on standard error, so a test fails where it would have hung.
inline int waitForChild(pid_t child, const std::string& what, std::chrono::seconds limit = kChildCeiling) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            return status;
        }
        if (done < 0) {
            return -1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "%s ran past %lld s and was ended\n", what.c_str(), static_cast<long long>(limit.count()));
    endChild(child, std::chrono::seconds(10));
    return -1;
}

// Runs this test binary again, only the tests the filter names, with the
// variables ("NAME=value") put before the environment: a child process for
// tests that kill or race a second process. The child's wait status, or -1
// when it could not start.
inline int runThisBinary(const std::string& filter, const std::vector<std::string>& variables) {
    std::string self = "/proc/self/exe";
    std::string filterOption = "--gtest_filter=" + filter;
    std::vector<char*> argv{self.data(), filterOption.data(), nullptr};
    std::vector<std::string> environment = variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    return waitForChild(child, "the test program run for " + filter);
}

// A fresh folder in the test program's scratch folder, removed with its
// contents when the object goes away.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = ScratchHome::temporaryFolder() + "/runner-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    std::string operator/(const std::string& name) const { return file(name); }

    // Writes a file under the folder, making its parent folders; returns its path.
    std::string write(const std::string& name, const std::string& contents) const {
        const std::string target = file(name);
        writeBytes(target, Bytes(contents.begin(), contents.end()));
        return target;
    }
    std::string read(const std::string& name) const { return readFileText(file(name)); }
    static std::string readFile(const std::string& path) { return readFileText(path); }

    // Runs a shell command inside the folder; true when it exits with 0.
    bool run(const std::string& command) const { return runCommand("cd " + quoted(m_path) + " && " + command); }

private:
    std::string m_path;
};

}  // namespace testsupport
