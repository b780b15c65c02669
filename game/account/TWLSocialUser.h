#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/account/TWLUserInventory.h"
#include "game/account/VRKSocialUser.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// The game's user: the player and every friend of the social manager's list.
// Beyond the generic account it holds the game's part of the record (last
// choices, owned items, reward times), asks the game server for the record
// and the owned items, and reads their answers before the caller's
// listeners hear of them. Main thread only.
class TWLSocialUser : public VRKSocialUser, public VRKHttpResponseInterface {
public:
    static constexpr char kDefaultUserInfoPath[] = "member/defaultUserInfo.vq";
    static constexpr char kGuestUserInfoPath[] = "member/guestDefaultUserInfo.vq";
    static constexpr char kInitMemberPath[] = "member/initMember.vq";
    static constexpr char kInventoryPath[] = "member/myInventoryItem.vq";
    // Platform user default: the member number of the last record read for the player.
    static constexpr char kUserMemberSeqKey[] = "UserMemberSeq";
    static constexpr int kNoStoredMemberSeq = -1;

    TWLSocialUser() = default;
    // Its owned items go, then it leaves the listener lists of pending requests.
    ~TWLSocialUser() override;

    // By the login kind: the social network's, the guest's or the offline
    // record; the messenger platform's member (or, with initMemberAsDefault,
    // the default record). Nothing for the other kinds or without login data.
    void requestUserInfo(std::unique_ptr<VRKHttpListenerList> listeners, bool initMemberAsDefault = false) override;
    // The default record of the offline test login.
    void writeRecord(engine::GEDictionary* record) override;
    void readRecord(engine::GEDictionary* record) override;
    void requestInventory(std::unique_ptr<VRKHttpListenerList> listeners);
    // Reads the record and the owned-item answers; always true.
    bool onHttpResponse(VRKHttpRequest* request) override;

    TWLUserInventory* getInventory() { return &m_inventory; }
    std::int32_t getLastUsedCharacterSeq() const { return m_lastUsedCharacterSeq; }
    std::int32_t getLastUsedPetSeq() const { return m_lastUsedPetSeq; }
    std::int32_t getLastUsedMagicItemSeq1() const { return m_lastUsedMagicItemSeq1; }
    std::int32_t getLastUsedMagicItemSeq2() const { return m_lastUsedMagicItemSeq2; }
    std::int32_t getLastUsedMagicItemSeq3() const { return m_lastUsedMagicItemSeq3; }
    std::int64_t getLastGetGemRewardTime() const { return m_lastGetGemRewardTime; }
    std::int64_t getLastWeeklyScore() const { return m_lastWeeklyScore; }
    std::int32_t getFriendInviteCount() const { return m_friendInviteCount; }
    std::int64_t getLastDailyRewardTimestamp() const { return m_lastDailyRewardTimestamp; }

private:
    void requestDefaultUserInfo(std::unique_ptr<VRKHttpListenerList> listeners);
    void requestGuestUserInfo(std::unique_ptr<VRKHttpListenerList> listeners);
    void requestOfflineUserInfo(std::unique_ptr<VRKHttpListenerList> listeners);
    void requestInitMember(std::unique_ptr<VRKHttpListenerList> listeners, bool initMemberAsDefault);
    void applyInventoryList(engine::GEDictionary* data);
    void readFriendLoginData(engine::GEDictionary* record);

    std::int32_t m_lastUsedCharacterSeq = 0;
    std::int32_t m_lastUsedPetSeq = 0;
    std::int32_t m_lastUsedMagicItemSeq1 = 0;
    std::int32_t m_lastUsedMagicItemSeq2 = 0;
    std::int32_t m_lastUsedMagicItemSeq3 = 0;
    TWLUserInventory m_inventory;
    std::int64_t m_lastGetGemRewardTime = 0;
    std::int64_t m_lastWeeklyScore = 0;
    std::int32_t m_friendInviteCount = 0;
    std::int64_t m_lastDailyRewardTimestamp = 0;
};

}  // namespace VRKLibrary
