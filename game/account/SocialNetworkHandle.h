#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace VRKLibrary {

// The social network's dialog-and-request handle, made after a login for
// the session's application and token: dialogs and graph requests go through
// it to the local social network. A handle whose token was revoked (logout)
// gets failures. Main thread only.
class SocialNetworkHandle {
public:
    // Parameters in the order they were given.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // A graph request's raw answer, or a failure.
    using GraphCompletion = std::function<void(bool ok, const std::string& response)>;
    // A dialog closed: with the address it ended on (completed), or without
    // one (the dialog did not complete).
    using DialogCompletion = std::function<void(bool withUrl, const std::string& url)>;

    explicit SocialNetworkHandle(std::string appId) : m_appId(std::move(appId)) {}

    void enableFrictionlessRequests() { m_frictionless = true; }
    void setAccessToken(const std::string& token) { m_accessToken = token; }
    void setExpirationDate(double seconds) { m_expirationDate = seconds; }

    // The request's own parameters come back with the answer, so the caller
    // can tell which request it was.
    void requestWithGraphPath(const std::string& graphPath, const std::map<std::string, std::string>& params,
                              const std::string& httpMethod, GraphCompletion completion);
    void dialog(const std::string& name, const Parameters& params, DialogCompletion completion);

private:
    std::string m_appId;
    std::string m_accessToken;
    double m_expirationDate = 0.0;
    bool m_frictionless = false;
};

}  // namespace VRKLibrary
