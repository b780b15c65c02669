#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "game/account/VRKFacebookDelegate.h"
#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

class TWLFacebookAppRequestDelegate;
class TWLSocialUser;

// The social network's app requests: asking friends for lives, telling a
// friend about a life sent through the game server, inviting friends who do
// not play yet, and the bookkeeping (trimming the player's pending requests,
// deleting the requests a link names, the friends' devices and the friend
// count). Every call is for a player logged in through the social network;
// the callers check that. The manager makes itself the connector's listener
// right before each request or dialog. Main thread only.
class TWLFacebookAppRequestManager : public VRKSingleton<TWLFacebookAppRequestManager>,
                                     public VRKHttpResponseInterface,
                                     public VRKFacebookDelegate {
public:
    static constexpr int kModeNone = -1;
    static constexpr int kModeAskLives = 0;
    static constexpr int kModeInvite = 2;
    static constexpr int kModeFriendDevices = 3;
    static constexpr int kModeSendLife = 4;

    // A dialog addresses at most this many friends.
    static constexpr std::size_t kMaxRecipients = 50;
    // The player's pending requests beyond this many are deleted.
    static constexpr std::size_t kKeptAppRequests = 10;
    // A link names at most this many requests; an id has at most this many digits.
    static constexpr std::size_t kMaxLinkRequestIds = 50;
    static constexpr std::size_t kMaxRequestIdDigits = 20;
    // User default: the friend count seen last.
    static constexpr char kNumOfFriendsKey[] = "NumOfFriends";

    static constexpr char kAskMessage[] = "Need more LIVES! Send me one! Please?";
    static constexpr char kAskTitle[] = "Requests";
    static constexpr char kSendMessage[] = "+1 life from me! Send one my way too!";
    static constexpr char kSendTitle[] = "Send Requests";
    static constexpr char kInviteMessage[] =
        "Try to beat my score while helping gingerbread men run, jump, and slide to find their home in this "
        "addictive adventure!";
    static constexpr char kInviteTitle[] = "Request";
    static constexpr char kInviteAllTitle[] = "Send Requests";
    static constexpr char kSentMessage[] = "Request Sent";
    static constexpr char kAppRequestsPath[] = "/me";
    static constexpr char kAppRequestsFields[] = "apprequests.fields(id)";
    static constexpr char kFriendDevicesPath[] = "/me/friends";
    static constexpr char kFriendDevicesFields[] = "devices,installed";

    ~TWLFacebookAppRequestManager() override;

    void askFriendsForLives();
    void inviteFriends();
    void inviteAllFriends();
    // False only while a send dialog is open. A send that cannot go (no
    // dialog can open, the friend ids cannot be asked for) ends at once: the
    // delegate hears it before this returns.
    bool sendLifeTo(TWLSocialUser* target);
    void requestFriendDevices();
    void requestAppRequests();
    void deleteAppRequest(const std::string& requestId);
    // With the session open: deletes the requests the links named; otherwise keeps them.
    void deletePendingRequests();
    // A link that opened the game; only its query is read.
    void handleOpenUrl(const std::string& path, const std::map<std::string, std::string>& query);
    void refreshFriendCount();

    bool onHttpResponse(VRKHttpRequest* request) override;
    void onGraphRequestLoaded(bool ok, const std::string& response, const std::string& graphPath,
                              const std::string& fields) override;
    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override;
    void onFriendsLoaded(int count) override;

    // What the answers and links hold; outside data, read defensively.
    // A request id as the social network makes them: decimal, at most kMaxRequestIdDigits.
    static bool isRequestId(const std::string& id);
    // The request ids of a link's query: decimal ids only, at most kMaxLinkRequestIds.
    static std::vector<std::string> requestIdsFromLink(const std::map<std::string, std::string>& query);
    // The ids of the pending requests after the first kKeptAppRequests.
    static std::vector<std::string> excessAppRequestIds(const std::string& response);
    // One id per iPhone of each friend who does not play yet.
    static std::vector<std::string> invitableFriendIds(const std::string& response);

    int getMode() const { return m_mode; }
    bool isSendBusy() const { return m_sendBusy; }
    const std::vector<std::string>& getPendingRequestIds() const { return m_pendingRequestIds; }
    TWLFacebookAppRequestDelegate* delegate = nullptr;

    // Ends the instance; tests start each case afresh.
    static void purgeInstance();

private:
    friend class VRKSingleton<TWLFacebookAppRequestManager>;
    TWLFacebookAppRequestManager() = default;

    void openAskDialog();
    void openInviteDialog();
    void openSendDialog(TWLSocialUser* target);
    // The send flow's friend, looked up again: a friend refresh may have replaced it.
    TWLSocialUser* findTarget() const;
    void tellDelegate(bool completed);

    int m_mode = kModeNone;
    int m_targetMemberSeq = 0;
    std::vector<std::string> m_pendingRequestIds;
    bool m_sendBusy = false;
};

}  // namespace VRKLibrary
