#pragma once

#include <map>
#include <string>

namespace VRKLibrary {

// What the social-network connector tells the game. Each answer goes to the
// object that was the connector's listener when its request or dialog
// started; an object that goes away is told nothing more.
class VRKFacebookDelegate {
public:
    // 1: a login ended with the session open; 2: it ended otherwise, or the
    // player's data could not be read; 0: logged out; -1: a login ended
    // without a session.
    virtual void onSessionStateChanged(int code);
    // The player's data arrived: the connector's user id and name are set.
    virtual void onUserDataLoaded();
    // A graph request answered (ok, its raw text, its path and its "fields"
    // parameter) or failed (not ok, three empty texts).
    virtual void onGraphRequestLoaded(bool ok, const std::string& response, const std::string& graphPath,
                                      const std::string& fields);
    // A dialog closed: completed with the pairs of the address it ended on, or not.
    virtual void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params);
    // The friend query answered with this many friends.
    virtual void onFriendsLoaded(int count);

    VRKFacebookDelegate() = default;
    // A copy waits for no answer of the original.
    VRKFacebookDelegate(const VRKFacebookDelegate&) {}
    VRKFacebookDelegate& operator=(const VRKFacebookDelegate&) { return *this; }
    // Leaves the connector's listener slot and every answer still owed to it.
    virtual ~VRKFacebookDelegate();
};

}  // namespace VRKLibrary
