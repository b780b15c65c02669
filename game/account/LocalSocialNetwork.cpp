/*
 * Simulates the social network on the main thread. Each call is recorded, then dispatch takes the
 * next scripted answer for its kind, or Succeed when none is scripted. Leave parks the call in
 * m_pending; any other answer becomes a closure in m_answers. queueAnswer hooks the AnswerPump
 * onto the running director's scheduler, and the pump's per-frame update calls deliverAnswers.
 * Completions check the token and build the reply only at delivery time. Score posts and request
 * deletions change m_data and save it to the data-home file that load read.
 */
#include "game/account/LocalSocialNetwork.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "engine/core/GEDirector.h"
#include "engine/core/GEObject.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/account/SocialNetworkSession.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/JsonNode.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/VRKFileUtils.h"

namespace VRKLibrary {

namespace {

// The single network, created by getInstance; purgeInstance nulls it before deleting, so later
// code can tell the network is gone.
LocalSocialNetwork* s_pInstance = nullptr;

// Runs the network's deliveries once a frame.
class AnswerPump : public engine::GEObject {
public:
    // Uses existingInstance, not getInstance, so a frame never creates a network by itself.
    void update(float) override {
        if (LocalSocialNetwork* network = LocalSocialNetwork::existingInstance()) {
            network->deliverAnswers();
        }
    }
};

// Strips only leading slashes: "/me/friends" becomes "me/friends"; a trailing slash stays and then
// matches no path in answerGraph.
std::string trimSlashes(const std::string& path) {
    std::size_t start = 0;
    while (start < path.size() && path[start] == '/') {
        ++start;
    }
    return path.substr(start);
}

// Sets the node's name and returns the node, so it can be named and pushed in one expression.
JsonHandle* named(JsonHandle* node, const char* name) {
    jsonSetName(node, name);
    return node;
}

std::string compactText(JsonHandle* root) {
    JsonDocument document(root);
    return jsonWriteCompact(document.get());
}

// Returns the first entry with that name; an absent parameter and an empty one both give "".
std::string parameter(const SocialNetworkHandle::Parameters& params, const std::string& name) {
    for (const auto& entry : params) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    return std::string();
}

// "a, b" as its ids.
std::vector<std::string> splitRecipients(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string id = text.substr(start, end - start);
        // Only leading blanks are cut: "a ,  b" gives "a " and "b"; an empty or all-blank piece,
        // as in "a,,b", is dropped.
        const std::size_t first = id.find_first_not_of(' ');
        if (first != std::string::npos) {
            ids.push_back(id.substr(first));
        }
        start = end + 1;
    }
    return ids;
}

}  // namespace

std::string LocalSocialNetwork::urlScheme() {
    return std::string("fb") + kAppId;
}

// Created on first use; the constructor reads the file at once.
LocalSocialNetwork* LocalSocialNetwork::getInstance() {
    if (s_pInstance == nullptr) {
        s_pInstance = new LocalSocialNetwork();
    }
    return s_pInstance;
}

LocalSocialNetwork* LocalSocialNetwork::existingInstance() {
    return s_pInstance;
}

// The pointer is cleared before the delete, so deliverAnswers, if an answer it runs triggers this,
// sees s_pInstance != this and stops.
void LocalSocialNetwork::purgeInstance() {
    LocalSocialNetwork* network = s_pInstance;
    s_pInstance = nullptr;
    delete network;
}

// The pump is made once per network but is scheduled only when the first answer is queued.
LocalSocialNetwork::LocalSocialNetwork() : m_pPump(new AnswerPump()) {
    load();
}

// Unschedules the pump before releasing it, so the scheduler never updates a freed pump.
LocalSocialNetwork::~LocalSocialNetwork() {
    if (m_pScheduler != nullptr) {
        m_pScheduler->unscheduleUpdateForTarget(m_pPump);
        m_pScheduler->release();
    }
    m_pPump->release();
}

// m_path is set before any early return, so save always has a path. The outcomes are: no file
// gives the defaults and stays writable; a file that cannot be opened is moved aside, staying
// writable unless the move fails; a too-large or unparsable file stays writable false.
void LocalSocialNetwork::load() {
    m_path = engine::PlatformDirectories::dataHome() + "/" + kFileName;
    VRKFileUtils* files = VRKFileUtils::getInstance();
    if (!files->isFileExist(m_path)) {
        // No file: the default player without friends, written once something changes.
        return;
    }
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes = files->readFile(m_path, &size);
    if (!bytes) {
        // There but not to be opened: the friends and requests in it must
        // outlive the next save, so it goes aside before one can happen.
        const std::string aside = engine::GEFileUtils::sharedFileUtils()->moveAside(m_path, "unreadable");
        if (aside.empty()) {
            m_fileWritable = false;
            engine::GELog("social network: %s cannot be read; the default player is used and nothing is saved "
                          "this run",
                          m_path.c_str());
        } else {
            engine::GELog("social network: %s cannot be read; kept it as %s and the default player is used",
                          m_path.c_str(), aside.c_str());
        }
        return;
    }
    // The size is checked after reading the whole file; the limit only decides whether the text is
    // parsed.
    if (size > kMaxFileSize) {
        engine::GELog("social network: %s is larger than %zu bytes and is not read", m_path.c_str(), kMaxFileSize);
        m_fileWritable = false;
        return;
    }
    const std::string text(reinterpret_cast<const char*>(bytes.get()), size);
    SocialNetworkData data;
    std::string error;
    std::vector<std::string> warnings;
    if (!SocialNetworkData::parse(text, data, error, &warnings)) {
        engine::GELog("social network: %s cannot be read (%s); the default player is used and the file is kept",
                      m_path.c_str(), error.c_str());
        m_fileWritable = false;
        return;
    }
    for (const std::string& warning : warnings) {
        engine::GELog("social network: %s: %s", m_path.c_str(), warning.c_str());
    }
    // m_data changes only after a full parse, so every failed path above keeps the default player.
    m_data = data;
}

// Writes all of m_data each time. A failed write is only logged, and the changes stay in memory
// for the next save.
void LocalSocialNetwork::save() {
    if (!m_fileWritable) {
        return;
    }
    const std::string text = m_data.toJson();
    if (!engine::GEFileUtils::sharedFileUtils()->writeFileAtomically(
            m_path.c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
        engine::GELog("social network: %s cannot be written", m_path.c_str());
    }
}

// Turns writing back on, so this is the one way to write over a file that load left untouched.
void LocalSocialNetwork::setData(const SocialNetworkData& data) {
    m_data = data;
    m_fileWritable = true;
    save();
}

// Answers queue per kind: script(Login, Cancel) then script(Login, Succeed) answers the next two
// login calls in that order.
void LocalSocialNetwork::script(Traffic traffic, Answer answer) {
    m_script[traffic].push_back(answer);
}

std::size_t LocalSocialNetwork::pendingCount(Traffic traffic) const {
    const auto found = m_pending.find(traffic);
    return found == m_pending.end() ? 0 : found->second.size();
}

// A Leave answer refuses and keeps the call waiting. Otherwise the oldest waiting handler runs on
// a later frame through queueAnswer, not at once.
bool LocalSocialNetwork::answerPending(Traffic traffic, Answer answer) {
    auto& waiting = m_pending[traffic];
    if (waiting.empty() || answer == Answer::Leave) {
        return false;
    }
    Handler handler = std::move(waiting.front().handler);
    waiting.pop_front();
    queueAnswer([handler, answer] { handler(answer); });
    return true;
}

// Each call uses up one scripted answer of its kind; the session is kept only when the call is
// left waiting.
void LocalSocialNetwork::dispatch(Traffic traffic, Handler handler, const SocialNetworkSession* session) {
    Answer answer = Answer::Succeed;
    auto& scripted = m_script[traffic];
    if (!scripted.empty()) {
        answer = scripted.front();
        scripted.pop_front();
    }
    if (answer == Answer::Leave) {
        m_pending[traffic].push_back({std::move(handler), session});
        return;
    }
    queueAnswer([handler = std::move(handler), answer] { handler(answer); });
}

// Runs on every queued answer. If the director's scheduler has changed, the pump moves to the new
// one with a retain and the old one is released; with no scheduler, nothing delivers until one
// exists. The pump stays scheduled when the queue empties.
void LocalSocialNetwork::queueAnswer(std::function<void()> answer) {
    m_answers.push_back(std::move(answer));
    // Delivered by the scheduler of the running director on a later frame.
    engine::GEScheduler* scheduler = engine::GEDirector::sharedDirector()->getScheduler();
    if (scheduler == m_pScheduler) {
        return;
    }
    if (m_pScheduler != nullptr) {
        m_pScheduler->unscheduleUpdateForTarget(m_pPump);
        m_pScheduler->release();
        m_pScheduler = nullptr;
    }
    if (scheduler != nullptr) {
        scheduler->retain();
        scheduler->scheduleUpdateForTarget(m_pPump, 0, false);
        m_pScheduler = scheduler;
    }
}

void LocalSocialNetwork::deliverAnswers() {
    // Answers made while these are told wait for the next delivery.
    std::deque<std::function<void()>> answers;
    // Swapping out first means answers queued by a handler land in m_answers for the next frame,
    // and the loop never walks a deque that is growing.
    answers.swap(m_answers);
    for (auto& answer : answers) {
        answer();
        // The network was deleted, so no member may be touched; answers still in the local deque
        // are dropped with it.
        if (s_pInstance != this) {
            // An answer ended the network (a restart in a test).
            return;
        }
    }
}

// Every call is recorded before its answer is chosen, including silent logins that skip the
// script.
void LocalSocialNetwork::record(Traffic traffic, const std::string& name,
                                const SocialNetworkHandle::Parameters& params, const std::string& method) {
    m_calls.push_back({traffic, name, params, method});
}

// True only when the stored id equals the file's current user id, so replacing the player through
// setData counts as a new player.
bool LocalSocialNetwork::isGameAllowed() const {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    return defaults->hasObjectForKey(kAllowedUserKey) && defaults->stringForKey(kAllowedUserKey) == m_data.userId;
}

void LocalSocialNetwork::allowGame() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(m_data.userId, kAllowedUserKey);
    defaults->synchronize();
}

void LocalSocialNetwork::forbidGame() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    if (defaults->hasObjectForKey(kAllowedUserKey)) {
        defaults->removeObjectForKey(kAllowedUserKey);
        defaults->synchronize();
    }
}

// The token is "SN" followed by 32 hex digits from two 64-bit draws of a generator seeded once per
// process. A token stays valid until revoked or until the network is purged.
std::string LocalSocialNetwork::makeAccessToken() {
    static std::mt19937_64 generator{std::random_device{}()};
    char token[64] = {};
    std::snprintf(token, sizeof token, "SN%016llx%016llx", static_cast<unsigned long long>(generator()),
                  static_cast<unsigned long long>(generator()));
    m_validTokens.insert(token);
    return token;
}

// Seconds since the epoch plus kTokenLifetime, which is 5,184,000 seconds (60 days).
double LocalSocialNetwork::tokenExpirationDate() const {
    return static_cast<double>(std::time(nullptr)) + kTokenLifetime;
}

void LocalSocialNetwork::revokeAccessToken(const std::string& token) {
    m_validTokens.erase(token);
}

void LocalSocialNetwork::askForLogin(const std::shared_ptr<SocialNetworkSession>& session, bool allowLoginUI) {
    record(Traffic::Login, "login", {}, allowLoginUI ? "dialog" : "silent");
    std::weak_ptr<SocialNetworkSession> weak = session;
    // Holds the session weakly, so a session destroyed before delivery gets no callback. Cancel
    // and Fail both reach finishLogin as (false, false); NoSession gives (false, true).
    Handler handler = [weak](Answer answer) {
        if (std::shared_ptr<SocialNetworkSession> live = weak.lock()) {
            live->finishLogin(answer == Answer::Succeed, answer == Answer::NoSession);
        }
    };
    // A silent login always fails and leaves the scripted login answers for the next dialog login.
    if (!allowLoginUI) {
        // Without the dialog nobody can allow the game.
        queueAnswer([handler] { handler(Answer::Fail); });
        return;
    }
    dispatch(Traffic::Login, std::move(handler), session.get());
}

// Drops the waiting logins of a session that is going away, so answerPending cannot answer it.
// Only login calls carry a session.
void LocalSocialNetwork::dropLoginOf(const SocialNetworkSession* session) {
    auto& waiting = m_pending[Traffic::Login];
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [session](const WaitingCall& call) { return call.session == session; }),
                  waiting.end());
}

void LocalSocialNetwork::queryMe(const std::string& token,
                                 std::function<void(bool, const std::string&, const std::string&)> completion) {
    record(Traffic::UserQuery, "me", {}, "GET");
    dispatch(Traffic::UserQuery, [this, token, completion = std::move(completion)](Answer answer) {
        // The token is checked at delivery, so a token revoked after the call but before the frame
        // still fails.
        if (answer == Answer::Succeed && isTokenValid(token)) {
            completion(true, m_data.userId, m_data.userName);
        } else {
            completion(false, std::string(), std::string());
        }
    });
}

void LocalSocialNetwork::queryFriends(const std::string& token,
                                      std::function<void(bool, const std::string&)> completion) {
    record(Traffic::FriendsQuery, "me/friends", {}, "GET");
    dispatch(Traffic::FriendsQuery, [this, token, completion = std::move(completion)](Answer answer) {
        if (answer == Answer::Succeed && isTokenValid(token)) {
            completion(true, friendsJson());
        } else {
            completion(false, std::string());
        }
    });
}

void LocalSocialNetwork::graphRequest(const std::string& token, const std::string& graphPath,
                                      const std::map<std::string, std::string>& params,
                                      const std::string& httpMethod, SocialNetworkHandle::GraphCompletion completion) {
    // The map is copied into the ordered Parameters form only for the record; the closure keeps
    // its own copies of every argument.
    record(Traffic::Graph, graphPath, SocialNetworkHandle::Parameters(params.begin(), params.end()), httpMethod);
    dispatch(Traffic::Graph, [this, token, graphPath, params, httpMethod, completion = std::move(completion)](
                                 Answer answer) {
        std::string response;
        if (answer == Answer::Succeed && isTokenValid(token) && answerGraph(graphPath, params, httpMethod, response)) {
            completion(true, response);
        } else {
            completion(false, std::string());
        }
    });
}

void LocalSocialNetwork::openDialog(const std::string& token, const std::string& name,
                                    const SocialNetworkHandle::Parameters& params,
                                    SocialNetworkHandle::DialogCompletion completion) {
    record(Traffic::Dialog, name, params, std::string());
    dispatch(Traffic::Dialog, [this, token, name, params, completion = std::move(completion)](Answer answer) {
        // An invalid token or any other dialog name fails even when the script said Succeed, and
        // the scripted answer is still used up.
        if (!isTokenValid(token) || (name != "apprequests" && name != "feed")) {
            engine::GELog("social network: the %s dialog cannot open", name.c_str());
            completion(false, std::string());
            return;
        }
        switch (answer) {
            case Answer::Succeed:
                completion(true, dialogUrl(name, params));
                return;
            case Answer::Cancel:
                // The dialog's own close button: an address without a query.
                completion(true, "fbconnect://success");
                return;
            default:
                completion(false, std::string());
                return;
        }
    });
}

// Example: with m_nextId at 1, the id is "5" plus "00000000000001". A feed gives
// "...post_id=<userId>_500000000000001"; requests to "a, b" give
// "...request=500000000000002&to%5B0%5D=a&to%5B1%5D=b". Feeds and requests share one counter.
std::string LocalSocialNetwork::dialogUrl(const std::string& name, const SocialNetworkHandle::Parameters& params) {
    char id[32] = {};
    std::snprintf(id, sizeof id, "5%014lld", m_nextId++);
    if (name == "feed") {
        return "fbconnect://success?post_id=" + m_data.userId + "_" + id;
    }
    const std::vector<std::string> recipients = splitRecipients(parameter(params, "to"));
    std::string url = std::string("fbconnect://success?request=") + id;
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        url += "&to%5B" + std::to_string(i) + "%5D=" + recipients[i];
    }
    // Only app requests are kept here, with the raw "to" text rather than the split ids.
    m_sentRequests.emplace_back(id, parameter(params, "to"));
    return url;
}

std::string LocalSocialNetwork::friendsJson() const {
    JsonHandle* root = jsonNewNode(kJsonObject);
    JsonHandle* list = jsonNewNode(kJsonArray);
    for (const SocialNetworkFriend& person : m_data.friends) {
        JsonHandle* entry = jsonNewNode(kJsonObject);
        jsonPushBack(entry, jsonNewString("id", person.id.c_str()));
        jsonPushBack(entry, jsonNewString("name", person.name.c_str()));
        // "installed" appears only for installed friends, as the string "true"; "devices" appears
        // only when the list is not empty.
        if (person.installed) {
            jsonPushBack(entry, jsonNewString("installed", "true"));
        }
        if (!person.devices.empty()) {
            JsonHandle* devices = jsonNewNode(kJsonArray);
            for (const std::string& hardware : person.devices) {
                JsonHandle* device = jsonNewNode(kJsonObject);
                jsonPushBack(device, jsonNewString("hardware", hardware.c_str()));
                jsonPushBack(devices, device);
            }
            jsonPushBack(entry, named(devices, "devices"));
        }
        jsonPushBack(list, entry);
    }
    jsonPushBack(root, named(list, "data"));
    return compactText(root);
}

bool LocalSocialNetwork::answerGraph(const std::string& graphPath, const std::map<std::string, std::string>& params,
                                     const std::string& httpMethod, std::string& response) {
    const std::string path = trimSlashes(graphPath);
    const auto fields = params.find("fields");
    const std::string wanted = fields == params.end() ? std::string() : fields->second;
    if (httpMethod == "GET" && path == "me") {
        JsonHandle* root = jsonNewNode(kJsonObject);
        jsonPushBack(root, jsonNewString("id", m_data.userId.c_str()));
        // Asking for the "apprequests" field returns the id and the pending requests instead of
        // the name; any other fields value returns the id and the name.
        if (wanted.find("apprequests") != std::string::npos) {
            JsonHandle* requests = jsonNewNode(kJsonObject);
            JsonHandle* list = jsonNewNode(kJsonArray);
            for (const std::string& id : m_data.appRequests) {
                JsonHandle* entry = jsonNewNode(kJsonObject);
                jsonPushBack(entry, jsonNewString("id", id.c_str()));
                jsonPushBack(list, entry);
            }
            jsonPushBack(requests, named(list, "data"));
            jsonPushBack(root, named(requests, "apprequests"));
        } else {
            jsonPushBack(root, jsonNewString("name", m_data.userName.c_str()));
        }
        response = compactText(root);
        return true;
    }
    if (httpMethod == "GET" && path == "me/friends") {
        response = friendsJson();
        return true;
    }
    if (httpMethod == "POST" && (path == m_data.userId + "/scores" || path == "me/scores")) {
        const auto score = params.find("score");
        if (score == params.end()) {
            return false;
        }
        // atoi turns a non-numeric score into 0, and the post still succeeds.
        m_data.score = std::atoi(score->second.c_str());
        save();
        response = "true";
        return true;
    }
    if (httpMethod == "DELETE") {
        // A request's id, or the id, "_" and the receiving player's id.
        std::string id = path;
        const std::string mine = "_" + m_data.userId;
        if (id.size() > mine.size() && id.compare(id.size() - mine.size(), mine.size(), mine) == 0) {
            id.erase(id.size() - mine.size());
        }
        // Removes only the first matching id; an unknown id fails without saving.
        const auto found = std::find(m_data.appRequests.begin(), m_data.appRequests.end(), id);
        if (found == m_data.appRequests.end()) {
            return false;
        }
        m_data.appRequests.erase(found);
        save();
        response = "true";
        return true;
    }
    // Any other method and path pair fails the request.
    engine::GELog("social network: no answer for %s %s", httpMethod.c_str(), graphPath.c_str());
    return false;
}

}  // namespace VRKLibrary
