#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace testsupport {

// A helper program a test runs beside itself (the Python peers), ended with
// the test whatever way the test ends. The program inherits the read end of
// a pipe whose write end only the test holds, as the descriptor named by
// PEER_LIFELINE_FD: when the test exits, crashes or is killed, the kernel
// closes the write end and the program, which watches for that, ends too.
class PeerProcess {
public:
    static constexpr int kLifelineDescriptor = 63;

    PeerProcess() = default;
    ~PeerProcess() { stop(); }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Runs `python3 arguments...` in this process's environment with the
    // settings (NAME=value) put over it; its standard error goes to
    // errorsPath, its standard output nowhere.
    bool start(const std::vector<std::string>& arguments, const std::vector<std::string>& settings,
               const std::string& errorsPath) {
        int lifeline[2];
        if (pipe2(lifeline, O_CLOEXEC) != 0) {
            return false;
        }
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('=') + 1);
            bool replaced = false;
            for (const std::string& setting : settings) {
                replaced = replaced || setting.compare(0, name.size(), name) == 0;
            }
            if (!replaced) {
                environment.push_back(text);
            }
        }
        environment.insert(environment.end(), settings.begin(), settings.end());
        environment.push_back("PEER_LIFELINE_FD=" + std::to_string(kLifelineDescriptor));
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        std::vector<std::string> words = {"python3"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // The copy loses close-on-exec; the pipe's own ends keep it.
        posix_spawn_file_actions_adddup2(&actions, lifeline[0], kLifelineDescriptor);
        pid_t pid = -1;
        const bool spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(lifeline[0]);
        if (!spawned) {
            close(lifeline[1]);
            return false;
        }
        m_pid = pid;
        m_lifeline = lifeline[1];
        return true;
    }

    // The port the program writes as a line into portFile once it listens; 0
    // when it ended first or wrote nothing within the limit.
    int waitForPort(const std::string& portFile, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (m_pid > 0 && std::chrono::steady_clock::now() < deadline) {
            const std::string port = readFileText(portFile);
            if (!port.empty() && port.back() == '\n') {
                return std::atoi(port.c_str());
            }
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    }

    // Asks the program to end, and kills it when it has not within a few seconds.
    void stop() {
        if (m_lifeline >= 0) {
            close(m_lifeline);
            m_lifeline = -1;
        }
        if (m_pid <= 0) {
            return;
        }
        endChild(m_pid, std::chrono::seconds(5));
        m_pid = -1;
    }

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_lifeline = -1;
};

}  // namespace testsupport
