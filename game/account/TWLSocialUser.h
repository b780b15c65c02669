#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/account/TWLAccountRequest.h"
#include "game/account/TWLUserInventory.h"
#include "game/account/VRKSocialUser.h"
#include "game/net/AnswerShape.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// The game's user: the player and every friend of the social manager's list.
// Beyond the generic account it holds the game's part of the record (last
// choices, owned items, reward times) and every account call to the game
// server: the record, owned items, purchases, rewards, lives sent and
// accepted, the mailbox, last week's winners and the guest's move to the
// social network. It reads the answers before the caller's listeners hear
// of them. A call that changes the local account (coins, gems, lives, the
// mailbox count, the last choices, a friend's life-send stamp) changes it
// when its success answer arrives, never for a call that failed. Main
// thread only.
class TWLSocialUser : public VRKSocialUser, public VRKHttpResponseInterface {
public:
    static constexpr char kDefaultUserInfoPath[] = "member/defaultUserInfo.vq";
    static constexpr char kGuestUserInfoPath[] = "member/guestDefaultUserInfo.vq";
    static constexpr char kInitMemberPath[] = "member/initMember.vq";
    static constexpr char kInventoryPath[] = "member/myInventoryItem.vq";
    static constexpr char kBuyStuffPath[] = "shop/buyStuff.vq";
    static constexpr char kCoinRewardPath[] = "reward/giveMeCoinRequest.vq";
    static constexpr char kGemRewardPath[] = "reward/giveMeGemRequest.vq";
    static constexpr char kSendLifePath[] = "game/sendLife.vq";
    static constexpr char kAcceptLifePath[] = "game/acceptLife.vq";
    static constexpr char kMailListPath[] = "game/myMailList.vq";
    static constexpr char kLastWeekWinnersPath[] = "member/lastWeekWiner.vq";
    static constexpr char kMigrationCheckPath[] = "member/migrationCheck.vq";
    static constexpr char kMigrationToFacebookPath[] = "member/migrationToFacebook.vq";
    // A life may be sent to the same friend again an hour after the last one.
    static constexpr double kLifeRequestWaitSeconds = 3600.0;
    // The weekly gem reward is due seven days after the last one.
    static constexpr double kGemRewardIntervalSeconds = 604800.0;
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
    // The player's new level reaches the game-server requests too.
    void setLevel(std::int32_t level) override;
    void requestInventory(std::unique_ptr<VRKHttpListenerList> listeners);
    // Once bought: a life pack's lives (from the catalogue), or the pet or
    // character as the last choice and an owned item; the answer's wallet.
    void requestBuyStuff(int stuffSeq, int stuffType, int price, std::unique_ptr<VRKHttpListenerList> listeners);
    // Once granted: the coins (or gems) the answer's "amount" names, else the amount asked.
    void requestCoinReward(int amount, const std::string& fromWhere, std::unique_ptr<VRKHttpListenerList> listeners);
    void requestGemReward(int amount, const std::string& fromWhere, std::unique_ptr<VRKHttpListenerList> listeners);
    // Called on the friend who receives the life; the listeners also hear a
    // failure. Once sent, the friend's stamp starts the hour's wait.
    void requestSendLife(int fromMemberSeq, int toMemberSeq, const std::string& requestId,
                         std::unique_ptr<VRKHttpListenerList> listeners);
    // Once accepted: one life more, one mailbox entry less (never below 0).
    void requestAcceptLife(int mailBoxSeq, int memberSeq, std::unique_ptr<VRKHttpListenerList> listeners);
    // The request's key. The answer's list keeps only mail from users of the
    // social manager's list.
    std::string requestMailList(std::unique_ptr<VRKHttpListenerList> listeners);
    // The request's key.
    std::string requestLastWeekWinners(int memberSeq, std::unique_ptr<VRKHttpListenerList> listeners);
    void requestMigrationCheck(const std::string& socialUserId, const std::string& socialType,
                               std::unique_ptr<VRKHttpListenerList> listeners);
    void requestMigrationToFacebook(int memberSeq, int disableMemberSeq, const std::string& accessToken,
                                    const std::string& socialUserId, std::unique_ptr<VRKHttpListenerList> listeners);
    // Coins (buy type 1) or gems (2) enough for the price; false for any other buy type.
    bool canAfford(int buyType, int price) const;
    // Seconds until a life may be sent to this user again; negative once the hour is over.
    double getLifeRequestCooldown() const;
    // More than seven days since the last weekly gem reward.
    bool isGemRewardDue() const;
    // Reads the answers of the user's own calls; always true.
    bool onHttpResponse(VRKHttpRequest* request) override;
    // What the reading of an answer of the path cannot do without: the
    // record's identity, level, wallet and lives; the owned items; the wallet
    // after a purchase; the mail list. Any data does for the other paths.
    static AnswerShape answerShapeOf(const std::string& path);

    TWLUserInventory* getInventory() { return &m_inventory; }
    std::int32_t getLastUsedCharacterSeq() const { return m_lastUsedCharacterSeq; }
    std::int32_t getLastUsedPetSeq() const { return m_lastUsedPetSeq; }
    std::int32_t getLastUsedMagicItemSeq1() const { return m_lastUsedMagicItemSeq1; }
    std::int32_t getLastUsedMagicItemSeq2() const { return m_lastUsedMagicItemSeq2; }
    std::int32_t getLastUsedMagicItemSeq3() const { return m_lastUsedMagicItemSeq3; }
    // The player's choices as the lobby and the shops change them on the
    // device; the server hears of them with the next run, so the player's
    // choice is kept on the device until then (KeptEquipmentChoice).
    void setLastUsedCharacterSeq(std::int32_t seq);
    void setLastUsedPetSeq(std::int32_t seq);
    // A run has reported the player's runner and pet to the game server,
    // whose record holds them from now on.
    void forgetKeptChoice();
    // Boost choice 0 to 2; other indexes change nothing.
    void setLastUsedMagicItemSeq(int index, std::int32_t seq);
    // Boost choice 0 to 2; 0 for other indexes.
    std::int32_t getLastUsedMagicItemSeq(int index) const;
    std::int64_t getLastGetGemRewardTime() const { return m_lastGetGemRewardTime; }
    std::int64_t getLastWeeklyScore() const { return m_lastWeeklyScore; }
    std::int32_t getFriendInviteCount() const { return m_friendInviteCount; }

private:
    // Hands the player down to the game-server requests when this is the player.
    void handDownIfMe();
    void requestDefaultUserInfo(std::unique_ptr<VRKHttpListenerList> listeners);
    void requestGuestUserInfo(std::unique_ptr<VRKHttpListenerList> listeners);
    void requestOfflineUserInfo(std::unique_ptr<VRKHttpListenerList> listeners);
    void requestInitMember(std::unique_ptr<VRKHttpListenerList> listeners, bool initMemberAsDefault);
    void applyInventoryList(engine::GEDictionary* data);
    void applyWallet(engine::GEDictionary* data);
    // The coins or gems a reward's success answer grants: its "amount".
    static std::int32_t confirmedReward(engine::GEDictionary* data, std::int32_t asked);
    void filterMailList(engine::GEDictionary* data);
    void applyChange(const TWLAccountRequest::Change& change);
    // The account a choice kept on the device belongs to: the offline
    // account, or the server's member.
    std::string choiceAccount() const;
    void keepChoiceIfMe();
    void readFriendLoginData(engine::GEDictionary* record);
    // Sends an account call without a local change.
    std::string sendCall(const char* path, engine::GEDictionary* params, std::unique_ptr<VRKHttpListenerList> listeners);
    std::string sendChange(const char* path, engine::GEDictionary* params, const TWLAccountRequest::Change& change,
                           std::unique_ptr<VRKHttpListenerList> listeners, bool notifyOnFailure = false);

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
