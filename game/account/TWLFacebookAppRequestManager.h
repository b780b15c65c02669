#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/account/VRKFacebookDelegate.h"

class TWLFacebookAppRequestDelegate;

namespace VRKLibrary {
class TWLSocialUser;
}

// The game's app requests on the social network: sending a friend a life,
// asking for lives and inviting friends through the network's request
// dialog, plus the URLs the social network opened into the game (path and
// query pairs) and a note of its start-up calls. One dialog's answer goes to
// the delegate of the moment it ends, which is then cleared. Main thread only.
class TWLFacebookAppRequestManager : private VRKLibrary::VRKFacebookDelegate {
public:
    static constexpr const char* kSendLifeMessage = "+1 life from me! Send one my way too!";
    static constexpr const char* kSendLifeTitle = "Send Requests";
    static constexpr const char* kInviteMessage =
        "Try to beat my score while helping gingerbread men run, jump, and slide to find their home in this "
        "addictive adventure!";
    static constexpr const char* kInviteTitle = "Request";

    struct OpenedURL {
        std::string path;
        std::map<std::string, std::string> query;
    };

    // Created on first use; lives until the process ends.
    static TWLFacebookAppRequestManager* getInstance();

    void handleOpenUrl(const std::string& path, const std::map<std::string, std::string>& query);

    // The start-up of a social-network player's session; each is written
    // down by its name.
    void requestFriendDevices() { m_calls.emplace_back("requestFriendDevices"); }
    void deletePendingRequests() { m_calls.emplace_back("deletePendingRequests"); }
    void requestAppRequests() { m_calls.emplace_back("requestAppRequests"); }

    // Opens the send-life dialog to the friend: 1 when it opened, 0 while
    // another send-life dialog is open or the friend has no social-network
    // id to send to. When the dialog ends with the request sent,
    // "game/sendLife.vq" goes out for the friend.
    int sendLifeTo(VRKLibrary::TWLSocialUser* friendUser);
    // The invite dialog, no friend chosen beforehand.
    void inviteFriends();
    void inviteNonPlayingFriends();
    bool isSendingLife() const { return m_sendingLife; }

    // Not owned; the one told when the open dialog ends.
    TWLFacebookAppRequestDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(TWLFacebookAppRequestDelegate* delegate) { m_pDelegate = delegate; }

    const std::vector<OpenedURL>& openedURLs() const { return m_openedURLs; }
    void clearOpenedURLs() { m_openedURLs.clear(); }
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // Forgets an open dialog and the delegate; for tests, which start each case afresh.
    void reset();

private:
    enum class Dialog { None, SendLife, Invite };

    TWLFacebookAppRequestManager() = default;
    void onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) override;
    void openRequestDialog(Dialog dialog, const std::string& message, const std::string& title,
                           const std::vector<std::string>* userIds);

    std::vector<OpenedURL> m_openedURLs;
    std::vector<std::string> m_calls;
    TWLFacebookAppRequestDelegate* m_pDelegate = nullptr;
    Dialog m_dialog = Dialog::None;
    bool m_sendingLife = false;
    std::int32_t m_lifeReceiverSeq = 0;
};
