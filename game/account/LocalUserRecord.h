#pragma once

#include <string>

// The player's account as the device keeps it, in the engine's user-defaults
// store: what offline play answers from and writes back, a copy of the
// social-network player's record taken at each record read, and the flag
// that a social-network login once succeeded here. A field is stored under
// the user key, "_" and the field's name (MyUserId_lv). Every write is
// flushed at once. Main thread only, like the store: the offline server
// answers on the main thread too.
namespace VRKLibrary {

constexpr char kMyUserKey[] = "MyUserId";
// "MyUserId" once the record exists.
constexpr char kLastUserIdKey[] = "lastUserId";
// True after the first record of a social-network player was kept.
constexpr char kAlreadyLoginUserKey[] = "alreadyLoginUser";

// Writes the first values once per installation: "You", level "1", five
// lives, scores "0", picture "no-image", restore time "0". Later starts
// change nothing.
void initLocalUserRecord();
void setLocalUserValue(const std::string& userKey, const std::string& field, const std::string& value);
// The empty text for a field never written.
std::string getLocalUserValue(const std::string& userKey, const std::string& field);
// The player's level, name, best scores and picture under "MyUserId", the
// week's score marked as the current week's, then "alreadyLoginUser" = true.
void saveMyLocalUserInfo(const std::string& level, const std::string& nickName, const std::string& allTimeHighScore,
                         const std::string& picture, const std::string& currentScore);

}  // namespace VRKLibrary
