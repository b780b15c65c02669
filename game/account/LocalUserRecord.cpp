#include "game/account/LocalUserRecord.h"

#include <utility>

#include "engine/platform/GEUserDefault.h"
#include "game/net/TWLHttpFakeServerProcessor.h"

namespace VRKLibrary {

namespace {

engine::GEUserDefault* store() {
    return engine::GEUserDefault::sharedUserDefault();
}

std::string storeKey(const std::string& userKey, const std::string& field) {
    return userKey + "_" + field;
}

}  // namespace

void initLocalUserRecord() {
    if (!store()->getStringForKey(kLastUserIdKey, "").empty()) {
        return;
    }
    // The first values and the user key that says they are there go in one
    // write: the key written alone first, a start that ended before the
    // values left a record without them that no later start fills.
    static constexpr std::pair<const char*, const char*> kFirstValues[] = {
        {"nickName", "You"}, {"lv", "1"},           {"allTimeHighScore", "0"}, {"lifeCount", "5"},
        {"picture", "no-image"}, {"lifeRestoredTime", "0"}, {"currentScore", "0"},
    };
    for (const auto& [field, value] : kFirstValues) {
        store()->setStringForKey(storeKey(kMyUserKey, field).c_str(), value);
    }
    store()->setStringForKey(kLastUserIdKey, kMyUserKey);
    store()->flush();
}

void setLocalUserValue(const std::string& userKey, const std::string& field, const std::string& value) {
    store()->setStringForKey(storeKey(userKey, field).c_str(), value);
    store()->flush();
}

std::string getLocalUserValue(const std::string& userKey, const std::string& field) {
    return store()->getStringForKey(storeKey(userKey, field).c_str(), "");
}

void saveMyLocalUserInfo(const std::string& level, const std::string& nickName, const std::string& allTimeHighScore,
                         const std::string& picture, const std::string& currentScore) {
    setLocalUserValue(kMyUserKey, "lv", level);
    setLocalUserValue(kMyUserKey, "nickName", nickName);
    setLocalUserValue(kMyUserKey, "allTimeHighScore", allTimeHighScore);
    setLocalUserValue(kMyUserKey, "picture", picture);
    setLocalUserValue(kMyUserKey, "currentScore", currentScore);
    // The server's score is this week's: offline play counts on from it until the week ends.
    setLocalUserValue(kMyUserKey, TWLHttpFakeServerProcessor::kScoreWeekEndField,
                      TWLHttpFakeServerProcessor::currentWeekMark());
    store()->setBoolForKey(kAlreadyLoginUserKey, true);
    store()->flush();
}

}  // namespace VRKLibrary
