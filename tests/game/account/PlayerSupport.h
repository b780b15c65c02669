#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/VRKOfflineLoginData.h"

// The player as the tests set it up: the real social manager, its
// player and friends made through the account's own calls, without a server.
// The tests purge the social manager after each case.
namespace accounttest {

using Fields = std::vector<std::pair<std::string, std::string>>;

inline engine::GEDictionary* recordOf(const Fields& fields) {
    engine::GEDictionary* record = engine::GEDictionary::create();
    for (const auto& field : fields) {
        record->setObject(engine::GEString::create(field.second), field.first);
    }
    return record;
}

inline VRKLibrary::TWLSocialManager* social() {
    return VRKLibrary::TWLSocialManager::getInstance();
}

// Places the player in the social manager as a login leaves it, without
// asking any server: the record's fields and login data of the kind (social
// network, guest or offline) under the social id; the first two end local mode.
inline VRKLibrary::TWLSocialUser* placePlayer(int loginType, const std::string& socialId, const Fields& fields) {
    using VRKLibrary::VRKSocialLoginData;
    std::unique_ptr<VRKSocialLoginData> loginData;
    if (loginType == VRKSocialLoginData::kLoginTypeFacebook) {
        auto facebook = std::make_unique<VRKLibrary::VRKFacebookLoginData>();
        facebook->setSocialUserId(socialId);
        loginData = std::move(facebook);
    } else {
        std::unique_ptr<VRKLibrary::VRKPlainLoginData> plain;
        if (loginType == VRKSocialLoginData::kLoginTypeGuest) {
            plain = std::make_unique<VRKLibrary::VRKGuestLoginData>();
        } else {
            plain = std::make_unique<VRKLibrary::VRKOfflineLoginData>();
        }
        plain->setSocialId(socialId);
        loginData = std::move(plain);
    }
    loginData->setOwnAccount(true);
    if (loginType != VRKSocialLoginData::kLoginTypeOffline) {
        social()->setLocalMode(false);
    }
    auto* user = new VRKLibrary::TWLSocialUser();
    user->applyServerRecord(recordOf(fields));
    user->setLoginData(std::move(loginData));
    social()->getUserList()->insertSorted(user);
    return user;
}

// The player alone in the social manager, at level 1, logged in by the kind under the id.
inline VRKLibrary::TWLSocialUser* switchPlayer(int loginType, const std::string& socialId) {
    social()->clearUsers();
    return placePlayer(loginType, socialId, {{"lv", "1"}});
}

// A friend of the player's ranking.
inline void addFriend(const std::string& name, int score) {
    social()->addFriend(recordOf({{"nickName", name}, {"currentScore", std::to_string(score)}}));
}

}  // namespace accounttest
