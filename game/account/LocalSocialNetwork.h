#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/account/SocialNetworkData.h"
#include "game/account/SocialNetworkHandle.h"

namespace engine {
class GEObject;
class GEScheduler;
}  // namespace engine

namespace VRKLibrary {

class SocialNetworkSession;

// The social network of this platform: a local stand-in for the social
// network's SDK and servers, with a fake player and friends read from
// "SocialNetwork.json" in the data home (see SocialNetworkData). It answers
// the login dialog, the queries for the player and the friends, graph
// requests and the "apprequests" and "feed" dialogs the way the script says,
// always on a later frame (the scheduler delivers what waits). It writes down
// every call, keeps app-request deletions and posted scores in its file, and
// remembers in the platform user defaults which player allowed the game.
// Access tokens are made fresh for each login and are never written or printed.
// Main thread only.
class LocalSocialNetwork {
public:
    static constexpr const char* kFileName = "SocialNetwork.json";
    // Platform user default: the id of the player who allowed the game.
    static constexpr const char* kAllowedUserKey = "SocialNetworkAllowedUser";
    static constexpr const char* kAppId = "150000000000001";
    // A larger file is not ours.
    static constexpr std::size_t kMaxFileSize = 4 * 1024 * 1024;
    static constexpr double kTokenLifetime = 60.0 * 24 * 3600;

    enum class Traffic { Login, UserQuery, FriendsQuery, Graph, Dialog };
    // How the next call of a kind is answered. For the login dialog: the
    // player allows the game (Succeed), says no (Cancel), the login fails
    // (Fail) or ends without a session (NoSession). For dialogs: sent,
    // cancelled, failed. Queries and graph requests succeed or fail (Cancel
    // and NoSession count as Fail). Leave keeps the call waiting until
    // answerPending.
    enum class Answer { Succeed, Cancel, Fail, NoSession, Leave };

    // One call as the game made it.
    struct Call {
        Traffic traffic = Traffic::Login;
        // The graph path or the dialog's name.
        std::string name;
        SocialNetworkHandle::Parameters params;
        std::string method;
    };

    // "fb" followed by the app id: links of this scheme belong to the network.
    static std::string urlScheme();

    static LocalSocialNetwork* getInstance();
    static LocalSocialNetwork* existingInstance();
    // Forgets the network and its waiting calls; the next use reads the file
    // again (tests use it as a restart).
    static void purgeInstance();

    // The answers given in turn to the next calls of the kind; once used up,
    // calls succeed.
    void script(Traffic traffic, Answer answer);
    std::size_t pendingCount(Traffic traffic) const;
    // Answers the oldest call of the kind that was left waiting; false when none waits.
    bool answerPending(Traffic traffic, Answer answer);
    // Tells every answer that waits for delivery (not those it makes).
    void deliverAnswers();
    std::size_t waitingAnswerCount() const { return m_answers.size(); }

    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    const SocialNetworkData& data() const { return m_data; }
    // Replaces what the network knows and writes it to its file.
    void setData(const SocialNetworkData& data);
    // The app requests the player sent (id and recipients), newest last.
    const std::vector<std::pair<std::string, std::string>>& sentRequests() const { return m_sentRequests; }

    // The game asked to take the network's views off the window; none are
    // ever shown here, so this only counts.
    void removeOverlayViews() { ++m_overlayRemovals; }
    int getOverlayRemovalCount() const { return m_overlayRemovals; }

    // Whether the player of the file allowed the game (a returning player).
    bool isGameAllowed() const;
    void allowGame();
    void forbidGame();

    // The session's part.
    std::string makeAccessToken();
    double tokenExpirationDate() const;
    void revokeAccessToken(const std::string& token);
    void askForLogin(const std::shared_ptr<SocialNetworkSession>& session, bool allowLoginUI);
    void dropLoginOf(const SocialNetworkSession* session);

    // The SDK's queries and the handle's requests; an unknown or revoked token fails.
    void queryMe(const std::string& token, std::function<void(bool ok, const std::string& id, const std::string& name)>
                                               completion);
    // The answer's JSON: {"data": [friend, ...]}.
    void queryFriends(const std::string& token, std::function<void(bool ok, const std::string& json)> completion);
    void graphRequest(const std::string& token, const std::string& graphPath,
                      const std::map<std::string, std::string>& params, const std::string& httpMethod,
                      SocialNetworkHandle::GraphCompletion completion);
    void openDialog(const std::string& token, const std::string& name, const SocialNetworkHandle::Parameters& params,
                    SocialNetworkHandle::DialogCompletion completion);

    LocalSocialNetwork(const LocalSocialNetwork&) = delete;
    LocalSocialNetwork& operator=(const LocalSocialNetwork&) = delete;

private:
    using Handler = std::function<void(Answer)>;
    struct WaitingCall {
        Handler handler;
        // Set for a login: the call goes with its session.
        const SocialNetworkSession* session = nullptr;
    };

    LocalSocialNetwork();
    ~LocalSocialNetwork();

    void load();
    void save();
    // The answer the script gives the next call of the kind; deliveries of
    // Leave wait in the kind's pending list.
    void dispatch(Traffic traffic, Handler handler, const SocialNetworkSession* session = nullptr);
    void queueAnswer(std::function<void()> answer);
    void record(Traffic traffic, const std::string& name, const SocialNetworkHandle::Parameters& params,
                const std::string& method);
    bool isTokenValid(const std::string& token) const { return !token.empty() && m_validTokens.count(token) != 0; }
    // The raw text a successful graph request gets; false when the network has no answer for it.
    bool answerGraph(const std::string& graphPath, const std::map<std::string, std::string>& params,
                     const std::string& httpMethod, std::string& response);
    std::string friendsJson() const;
    std::string dialogUrl(const std::string& name, const SocialNetworkHandle::Parameters& params);

    SocialNetworkData m_data;
    std::string m_path;
    // False while a file stays in place that could not be parsed, or could be
    // neither opened nor moved aside: nothing is written over it this run.
    bool m_fileWritable = true;
    std::map<Traffic, std::deque<Answer>> m_script;
    std::map<Traffic, std::deque<WaitingCall>> m_pending;
    std::deque<std::function<void()>> m_answers;
    std::vector<Call> m_calls;
    std::set<std::string> m_validTokens;
    std::vector<std::pair<std::string, std::string>> m_sentRequests;
    int m_overlayRemovals = 0;
    long long m_nextId = 1;
    // The object the scheduler runs each frame while answers wait, and the
    // scheduler it is registered with (retained meanwhile).
    engine::GEObject* m_pPump = nullptr;
    engine::GEScheduler* m_pScheduler = nullptr;
};

}  // namespace VRKLibrary
