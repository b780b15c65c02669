#pragma once

#include <memory>
#include <optional>

#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialManager.h"
#include "game/foundation/VRKSingleton.h"
#include "game/net/TWLNotificationManager.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

class TWLStuffCatalogue;

// The game's social manager: the player and the friends, ordered by this
// week's score. Friends come from the game server ("member/friendList.vq"),
// from the device's list of local players in local mode, or are dummy
// friends for guests; friends are matched to their social-network ids, the
// server is asked to re-read the social-network friends, and the end of a
// run says what of its result goes out. It also gives the jelly stats the
// player's level.
// Main thread only.
//
// The device's list of local players ("UserList") and their high-score keys
// are written in the escaped forms of LocalPlayerNames, each name once.
class TWLSocialManager : public VRKSocialManager<TWLSocialUser>,
                         public VRKSingleton<TWLSocialManager>,
                         public VRKHttpResponseInterface {
public:
    static constexpr char kFriendListPath[] = "member/friendList.vq";
    static constexpr char kFriendInfoPath[] = "member/friendInfo.vq";
    static constexpr char kFriendIdsPath[] = "member/myFacebookFriendIds.vq";
    static constexpr char kSyncFriendsPath[] = "member/syncFacebookFriend.vq";
    static constexpr char kUserListKey[] = "UserList";

    // What the run sends of its result beyond the account's own records.
    enum class RunReport { kNothing, kAfterPlay, kAfterPlayAndScorePost };

    // Withdraws from pending requests, then deletes every user.
    ~TWLSocialManager() override;

    // The new player is handed down to the requests at once.
    bool createMe(std::unique_ptr<VRKSocialLoginData> loginData, std::unique_ptr<VRKHttpListenerList> listeners) override;
    // Gives the request manager the player its requests carry; called
    // whenever the player's member number, level or login changes.
    void handDownPlayer();
    // The player's record as the local notifications read it; empty without a player.
    std::optional<NotificationPlayer> getNotificationPlayer();

    bool requestSocialFriendIdsOnce(std::unique_ptr<VRKHttpListenerList> listeners) override;
    void requestFriendList(std::unique_ptr<VRKHttpListenerList> listeners) override;
    engine::GEArray* loadFriendList(engine::GEDictionary* record) override;
    void sendSocialFriendIds(std::unique_ptr<VRKHttpListenerList> listeners) override;
    void applyMemberSeqs(engine::GEArray* ids) override;
    // The end of a run on the account: without a player nothing goes out; in
    // local mode with the developer's test scenes the high scores stay on the
    // device alone; otherwise the after-play report, with the score post for
    // a social-network player outside local mode.
    virtual RunReport onRunFinished();
    virtual void requestSyncSocialFriends();
    // Reads the friend-list and friend-ids answers; always true.
    bool onHttpResponse(VRKHttpRequest* request) override;
    virtual void addDummyFriends();

    // False while a start-up or login connect runs; lobby widgets show user data only when true.
    bool isReady() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }
    void clearFriendRequestPending() { setFriendRequestPending(false); }
    void clearPendingRequests() {
        setFriendRequestPending(false);
        setFriendIdsRequestPending(false);
    }

    // Not owned; the shop registers its catalogue (null to withdraw). Null until then.
    void setStuffCatalogue(TWLStuffCatalogue* catalogue) { m_pStuffCatalogue = catalogue; }
    TWLStuffCatalogue* getStuffCatalogue() const { return m_pStuffCatalogue; }

    // Ends the instance with every user; for tests, which start each case afresh.
    static void purgeInstance();

private:
    friend class VRKSingleton<TWLSocialManager>;
    TWLSocialManager();

    void sendRequest(const char* path, engine::GEDictionary* params, std::unique_ptr<VRKHttpListenerList> listeners,
                     bool resolvedLocally);

    bool m_ready = true;
    TWLStuffCatalogue* m_pStuffCatalogue = nullptr;
};

}  // namespace VRKLibrary
