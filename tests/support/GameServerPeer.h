#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/VRKStringUtils.h"

extern char** environ;

namespace testsupport {

// One request as the peer received it.
struct PeerRequest {
    int index = -1;
    std::string method;
    std::string path;
    std::string query;
    std::map<std::string, std::string> headers;  // lower-case names
    long contentLength = -1;                     // -1 without the header
    std::string body;                            // the bytes read, exactly Content-Length of them
    std::string formError;                       // why the body is not a good game-server form
    bool hasParams = false;
    std::string params;  // the deciphered JSON text of the parameters
    // The push host's decoded form ("pushForm" answers only).
    bool hasForm = false;
    std::vector<std::pair<std::string, std::string>> form;
};

// tests/support/game_server_peer.py run on 127.0.0.1 at a free port for one
// test: the game server's form, the payload cipher with the key of the data
// home's settings, answers from a per-path script and a record of every
// request. See the script's own help for the answer and record forms.
class GameServerPeer {
public:
    // The data home whose settings.ini (or RUNNER_PAYLOAD_KEY) gives the key.
    explicit GameServerPeer(const std::string& dataHome) {
        if (!m_folder.valid() || !hasProgram("python3")) {
            return;
        }
        const std::string script = std::string(PROJECT_SOURCE_DIR) + "/tests/support/game_server_peer.py";
        const std::string errors = m_folder.file("peer.err");
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (std::strncmp(*entry, "RUNNER_DATA_DIR=", 16) != 0) {
                environment.emplace_back(*entry);
            }
        }
        environment.push_back("RUNNER_DATA_DIR=" + dataHome);
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                        const_cast<char*>(m_folder.path().c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, envp.data()) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (m_pid <= 0) {
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline && waitpid(m_pid, nullptr, WNOHANG) == 0) {
            const std::string port = m_folder.read("port");
            if (!port.empty() && port.back() == '\n') {
                m_port = std::atoi(port.c_str());
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    ~GameServerPeer() {
        if (m_pid <= 0) {
            return;
        }
        kill(m_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    GameServerPeer(const GameServerPeer&) = delete;
    GameServerPeer& operator=(const GameServerPeer&) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>/", the form of the game server's base URL.
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // What the peer printed (its access log and any error).
    std::string errors() const { return m_folder.read("peer.err"); }

    // Replaces the script whole; the next request reads it.
    void setScript(const std::string& json) const {
        const std::string temporary = m_folder.write("script.json.tmp", json);
        std::rename(temporary.c_str(), m_folder.file("script.json").c_str());
    }

    // Every request recorded so far, in the order of arrival.
    std::vector<PeerRequest> requests() const {
        std::vector<PeerRequest> records;
        std::istringstream lines(m_folder.read("requests.jsonl"));
        std::string line;
        // A line without its newline is still being written.
        while (std::getline(lines, line) && !lines.eof()) {
            records.push_back(parse(line));
        }
        return records;
    }

    // How many requests for the path (without its query) arrived so far.
    int countRequests(const std::string& path) const {
        int count = 0;
        for (const PeerRequest& request : requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

private:
    static std::string member(JsonHandle* object, const char* name) {
        return jsonNodeText(jsonChildNamed(object, name));
    }

    static PeerRequest parse(const std::string& line) {
        PeerRequest record;
        JsonDocument document = JsonDocument::parse(line.c_str());
        JsonHandle* root = document.get();
        record.index = jsonNodeInt(jsonChildNamed(root, "index"));
        record.method = member(root, "method");
        record.path = member(root, "path");
        record.query = member(root, "query");
        JsonHandle* headers = jsonChildNamed(root, "headers");
        for (int i = 0; i < jsonChildCount(headers); ++i) {
            JsonHandle* header = jsonChildAt(headers, i);
            record.headers[jsonNodeName(header)] = jsonNodeText(header);
        }
        JsonHandle* length = jsonChildNamed(root, "contentLength");
        record.contentLength = jsonNodeKind(length) == 2 ? std::atol(jsonNodeText(length)) : -1;
        record.body = decodeBase64(member(root, "body"));
        record.formError = member(root, "formError");
        JsonHandle* params = jsonChildNamed(root, "params");
        record.hasParams = jsonNodeKind(params) == 1;
        record.params = jsonNodeText(params);
        JsonHandle* form = jsonChildNamed(root, "form");
        record.hasForm = jsonNodeKind(form) == 4;
        for (int i = 0; i < jsonChildCount(form); ++i) {
            JsonHandle* pair = jsonChildAt(form, i);
            record.form.emplace_back(jsonNodeText(jsonChildAt(pair, 0)), jsonNodeText(jsonChildAt(pair, 1)));
        }
        return record;
    }

    TemporaryFolder m_folder;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace testsupport
