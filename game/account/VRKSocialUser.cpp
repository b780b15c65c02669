/*
 * Keeps one player's login data and record numbers. Login and refresh clear the loaded flag and
 * hand over to the subclass's requestUserInfo, or, for the offline test login, to writeRecord and
 * readRecord on a fresh dictionary. Score, experience, life and currency sums saturate at the
 * int32 bounds instead of wrapping.
 */
#include "game/account/VRKSocialUser.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GEDictionary.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalPlayerNames.h"
#include "game/account/VRKSocialLoginData.h"

namespace VRKLibrary {

VRKSocialUser::~VRKSocialUser() = default;

void VRKSocialUser::login(std::unique_ptr<VRKSocialLoginData> loginData,
                          std::unique_ptr<VRKHttpListenerList> listeners) {
    // The login data is stored before the offline test check, so a null loginData makes
    // isOfflineTestUser true and takes the local path.
    m_loginData = std::move(loginData);
    m_recordLoaded = false;
    if (isOfflineTestUser()) {
        // A new empty dictionary is filled by writeRecord and read straight back by readRecord, so
        // no server request is made for this login.
        engine::GEDictionary* record = engine::GEDictionary::create();
        writeRecord(record);
        readRecord(record);
        return;
    }
    requestUserInfo(std::move(listeners));
}

void VRKSocialUser::applyServerRecord(engine::GEDictionary* record) {
    m_recordLoaded = false;
    readRecord(record);
}

void VRKSocialUser::refresh(std::unique_ptr<VRKHttpListenerList> listeners) {
    // Returns while the flag is false, which covers a login whose record has not been read yet,
    // and before any login; the listeners are then destroyed unused.
    if (!m_loginData || !m_recordLoaded) {
        return;
    }
    m_recordLoaded = false;
    requestUserInfo(std::move(listeners));
}

void VRKSocialUser::refreshSilently() {
    refresh(std::make_unique<VRKHttpListenerList>());
}

void VRKSocialUser::saveLocalHighScores() {
    LocalPlayerNames::writeHighScore(m_nickName, LocalPlayerNames::kCurrentScoreSuffix, m_currentScore);
    LocalPlayerNames::writeHighScore(m_nickName, LocalPlayerNames::kAllTimeScoreSuffix, m_allTimeHighScore);
    engine::GEUserDefault::sharedUserDefault()->flush();
}

bool VRKSocialUser::isMe() const {
    return m_loginData && m_loginData->isOwnAccount();
}

bool VRKSocialUser::isOfflineUser() const {
    return !m_loginData || m_loginData->getLoginType() == VRKSocialLoginData::kLoginTypeOffline;
}

bool VRKSocialUser::isOfflineTestUser() const {
    return !m_loginData || m_loginData->getLoginType() == VRKSocialLoginData::kLoginTypeOfflineTest;
}

void VRKSocialUser::setCurrentScore(std::int32_t score) {
    m_currentScore = score;
    // Only a strictly higher score raises the all-time high; an equal or lower one leaves it as it
    // is.
    if (m_allTimeHighScore < score) {
        m_allTimeHighScore = score;
    }
}

std::int32_t VRKSocialUser::compareScore(const VRKSocialUser* a, const VRKSocialUser* b) {
    // Worked out wide and clamped: scores far apart in sign must not overflow.
    const std::int64_t difference = static_cast<std::int64_t>(a->m_currentScore) - b->m_currentScore;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, INT32_MIN, INT32_MAX));
}

std::int32_t VRKSocialUser::saturatedSum(std::int32_t value, std::int32_t amount) {
    // Example: 2147483000 + 1000 is 2147484000 in 64 bits and clamps to 2147483647; a large
    // negative amount clamps at INT32_MIN the same way.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

int VRKSocialUser::getLoginType() const {
    return m_loginData ? m_loginData->getLoginType() : 0;
}

void VRKSocialUser::setLoginData(std::unique_ptr<VRKSocialLoginData> loginData) {
    m_loginData = std::move(loginData);
}

}  // namespace VRKLibrary

