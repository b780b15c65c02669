#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/PeerProcess.h"
#include "tests/support/TestSupport.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/VRKStringUtils.h"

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

// One parameter of the request's deciphered JSON as text; "<absent>" when it
// has no parameter of the name.
inline std::string param(const PeerRequest& request, const char* name) {
    JsonDocument params = JsonDocument::parse(request.params.c_str());
    JsonHandle* value = jsonChildNamed(params.get(), name);
    return value == nullptr ? "<absent>" : jsonNodeText(value);
}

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
        if (m_process.start({script, m_folder.path()}, {"RUNNER_DATA_DIR=" + dataHome}, m_folder.file("peer.err"))) {
            m_port = m_process.waitForPort(m_folder.file("port"));
        }
    }

    GameServerPeer(const GameServerPeer&) = delete;
    GameServerPeer& operator=(const GameServerPeer&) = delete;

    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    pid_t pid() const { return m_process.pid(); }
    // "http://127.0.0.1:<port>/", the form of the game server's base URL.
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // What the peer printed (its access log and any error).
    std::string errors() const { return m_folder.read("peer.err"); }

    // A script of the answers given by path ("/member/friendList.vq"), a
    // well-formed one for every other path whose record or list the game
    // reads (member 1's record, empty lists), and the default answer for the
    // rest (an empty success unless given).
    static std::string wellFormedScript(std::map<std::string, std::string> answers = {},
                                        const std::string& defaultAnswer = "") {
        const std::string record =
            R"({"data": {"memberSeq": "1", "nickName": "Player", "lv": "1", "coin": "0", "gem": "0", "lifeCount": "5"}})";
        const std::map<std::string, std::string> wellFormed = {
            {"/member/defaultUserInfo.vq", record},
            {"/member/guestDefaultUserInfo.vq", record},
            {"/member/initMember.vq", record},
            {"/member/myInventoryItem.vq", R"({"data": {"inventoryItemList": []}})"},
            {"/member/friendList.vq", R"({"data": {"friendList": []}})"},
            {"/member/friendInfo.vq", R"({"data": {"friendList": []}})"},
            {"/member/myFacebookFriendIds.vq", R"({"data": {"ids": []}})"},
            {"/game/myMailList.vq", R"({"data": {"mailList": []}})"},
            {"/shop/stuffList.vq", R"({"data": {"stuffList": []}})"},
            {"/shop/cashItemList.vq", R"({"data": {"cashItemList": []}})"},
        };
        // The answers given stay: insert keeps what is there.
        answers.insert(wellFormed.begin(), wellFormed.end());
        std::string routes;
        for (const auto& [path, answer] : answers) {
            routes += (routes.empty() ? "\"" : ", \"") + path + "\": " + answer;
        }
        return "{\"routes\": {" + routes + "}" + (defaultAnswer.empty() ? "" : ", \"default\": " + defaultAnswer) +
               "}";
    }

    // Replaces the script whole; the next request reads it.
    void setScript(const std::string& json) const {
        const std::string temporary = m_folder.write("script.json.tmp", json);
        std::rename(temporary.c_str(), m_folder.file("script.json").c_str());
    }

    // Lets the answers held under the name (the script's "hold") go out.
    void release(const std::string& name) const { m_folder.write("released/" + name, ""); }
    // Lets every held answer go out, now and from now on.
    void releaseAll() const { release("*"); }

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

    // The requests for the path (written without its leading slash or its
    // query, "member/friendList.vq") that arrived so far, in that order.
    std::vector<PeerRequest> requestsTo(const std::string& path) const {
        std::vector<PeerRequest> found;
        for (PeerRequest& request : requests()) {
            if (request.path == "/" + path) {
                found.push_back(std::move(request));
            }
        }
        return found;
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
    PeerProcess m_process;
    int m_port = 0;
};

}  // namespace testsupport
