#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/net/VRKHttpResponseInterface.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

class VRKSocialLoginData;

// The account of one player, the player's own ("me") or a friend's: its
// login data, the numbers of the account record every screen shows, the
// small local changes to them, the ranking order by this week's score and
// the two high scores kept on the device. Asking for, writing and reading a
// record belong to the game's user (TWLSocialUser). Main thread only.
class VRKSocialUser {
public:
    static constexpr std::int32_t kDefaultMaxLifeCount = 5;

    VRKSocialUser() = default;
    // Destroys the login data.
    virtual ~VRKSocialUser();

    // Takes the login data; the record is asked of the server, or, for the
    // offline test login, written and read at once.
    virtual void login(std::unique_ptr<VRKSocialLoginData> loginData, std::unique_ptr<VRKHttpListenerList> listeners);
    // A friend's record.
    virtual void applyServerRecord(engine::GEDictionary* record);
    // Asks for the record again, only when one was read and there is a login data.
    virtual void refresh(std::unique_ptr<VRKHttpListenerList> listeners);
    virtual void refreshSilently();
    // The two high scores under the user's name in the user-defaults store, flushed once.
    virtual void saveLocalHighScores();
    virtual bool isMe() const;
    virtual bool hasLevel() const { return m_level > 0; }
    // No login data, or the offline login.
    virtual bool isOfflineUser() const;
    // No login data, or the offline test login.
    virtual bool isOfflineTestUser() const;
    // Sums stay within the int32 range.
    virtual void addExp(std::int32_t amount) { m_exp = saturatedSum(m_exp, amount); }
    // A level reached by a run.
    virtual void setLevel(std::int32_t level) { m_level = level; }
    // Raises the all-time high score with it.
    virtual void setCurrentScore(std::int32_t score);
    // No bound but the int32 range: callers check.
    virtual void addLives(std::int32_t amount) { m_lifeCount = saturatedSum(m_lifeCount, amount); }
    virtual void setLifeRestoredTime(std::int64_t milliseconds) { m_lifeRestoredTime = milliseconds; }
    virtual std::int32_t getGems() const { return m_gems; }
    virtual void addGems(std::int32_t amount) { m_gems = saturatedSum(m_gems, amount); }
    virtual void setGems(std::int32_t gems) { m_gems = gems; }
    virtual std::int32_t getCoins() const { return m_coins; }
    virtual void addCoins(std::int32_t amount) { m_coins = saturatedSum(m_coins, amount); }
    virtual void setCoins(std::int32_t coins) { m_coins = coins; }
    // a's score minus b's: the ranking is by descending score.
    static std::int32_t compareScore(const VRKSocialUser* a, const VRKSocialUser* b);
    virtual void requestUserInfo(std::unique_ptr<VRKHttpListenerList> listeners, bool initMemberAsDefault = false) = 0;
    virtual void writeRecord(engine::GEDictionary* record) = 0;
    virtual void readRecord(engine::GEDictionary* record) = 0;
    // Never below 0.
    virtual void setMailBoxCount(std::int32_t count) { m_mailBoxCount = count > 0 ? count : 0; }

    // Null without one.
    VRKSocialLoginData* getLoginData() const { return m_loginData.get(); }
    // 0 without login data.
    int getLoginType() const;
    void setLoginData(std::unique_ptr<VRKSocialLoginData> loginData);
    bool isRecordLoaded() const { return m_recordLoaded; }
    std::int32_t getMemberSeq() const { return m_memberSeq; }
    const std::string& getNickName() const { return m_nickName; }
    const std::string& getPicture() const { return m_picture; }
    std::int32_t getLevel() const { return m_level; }
    std::int32_t getExp() const { return m_exp; }
    std::int32_t getCurrentScore() const { return m_currentScore; }
    std::int32_t getAllTimeHighScore() const { return m_allTimeHighScore; }
    std::int32_t getMailBoxCount() const { return m_mailBoxCount; }
    std::int32_t getLifeCount() const { return m_lifeCount; }
    std::int32_t getMaxLifeCount() const { return m_maxLifeCount; }
    std::int64_t getLifeRestoredTime() const { return m_lifeRestoredTime; }
    std::int64_t getLifeRequestTimestamp() const { return m_lifeRequestTimestamp; }

    VRKSocialUser(const VRKSocialUser&) = delete;
    VRKSocialUser& operator=(const VRKSocialUser&) = delete;

protected:
    static std::int32_t saturatedSum(std::int32_t value, std::int32_t amount);

    std::unique_ptr<VRKSocialLoginData> m_loginData;
    bool m_recordLoaded = false;
    std::int32_t m_memberSeq = 0;
    std::string m_nickName;
    std::string m_picture;
    std::int32_t m_level = 0;
    std::int32_t m_exp = 0;
    std::int32_t m_currentScore = 0;
    std::int32_t m_allTimeHighScore = 0;
    std::int32_t m_mailBoxCount = 0;
    std::int32_t m_lifeCount = 0;
    std::int32_t m_maxLifeCount = kDefaultMaxLifeCount;
    std::int64_t m_lifeRestoredTime = 0;
    std::int64_t m_lifeRequestTimestamp = 0;
    std::int32_t m_gems = 0;
    std::int32_t m_coins = 0;
};

}  // namespace VRKLibrary
