#include "game/account/TWLSocialUser.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/LocalPlayerNames.h"
#include "game/account/VRKCoveredDummyLoginData.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNotificationManager.h"

namespace VRKLibrary {

namespace {

using engine::GEDictionary;
using engine::GEString;

void setText(GEDictionary* params, const char* name, const std::string& value) {
    params->setObject(GEString::create(value), name);
}

std::int32_t intOf(GEDictionary* record, const char* key) {
    return record->valueForKey(key)->intValue();
}

std::int64_t int64Of(GEDictionary* record, const char* key) {
    return record->valueForKey(key)->int64Value();
}

std::string textOf(GEDictionary* record, const char* key) {
    return record->valueForKey(key)->getCString();
}

// A text that is there and not empty.
bool hasText(GEDictionary* record, const char* key) {
    auto* text = dynamic_cast<GEString*>(record->objectForKey(key));
    return text != nullptr && text->length() > 0;
}

VRKDeviceInfoManager* device() {
    return VRKDeviceInfoManager::getInstance();
}

}  // namespace

TWLSocialUser::~TWLSocialUser() = default;

void TWLSocialUser::requestUserInfo(std::unique_ptr<VRKHttpListenerList> listeners, bool initMemberAsDefault) {
    switch (getLoginType()) {
        case VRKSocialLoginData::kLoginTypeFacebook:
            requestDefaultUserInfo(std::move(listeners));
            break;
        case VRKSocialLoginData::kLoginTypeGuest:
            requestGuestUserInfo(std::move(listeners));
            break;
        case VRKSocialLoginData::kLoginTypeOffline:
            requestOfflineUserInfo(std::move(listeners));
            break;
        case VRKSocialLoginData::kLoginTypeMessenger:
            requestInitMember(std::move(listeners), initMemberAsDefault);
            break;
        default:
            // No login data, the offline test login and dummy friends have no server record.
            break;
    }
}

namespace {

// Sends the request with the caller's listeners and the user after them, so
// the user reads the answer first.
void send(std::unique_ptr<TWLHttpRequest> request, std::unique_ptr<VRKHttpListenerList> listeners,
          VRKHttpResponseInterface* user) {
    if (!listeners) {
        listeners = std::make_unique<VRKHttpListenerList>();
    }
    listeners->push_back(user);
    TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

}  // namespace

void TWLSocialUser::requestDefaultUserInfo(std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    auto* loginData = dynamic_cast<VRKFacebookLoginData*>(getLoginData());
    setText(params, "accessToken", loginData != nullptr ? loginData->getAccessToken() : std::string());
    setText(params, "fbUid", loginData != nullptr ? loginData->getSocialUserId() : std::string());
    setText(params, "deviceId", device()->getVendorIdentifier());
    setText(params, "deviceName", device()->getDeviceDescription());
    setText(params, "pushToken", TWLNotificationManager::getInstance()->getPushToken());
    const int stored = userDefaultsGetInt(kUserMemberSeqKey, kNoStoredMemberSeq);
    if (stored == kNoStoredMemberSeq) {
        setText(params, "deviceId", device()->getDeviceIdentifier());
    } else {
        setText(params, "memberSeq", std::to_string(stored));
    }
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kDefaultUserInfoPath, params);
    send(std::move(request), std::move(listeners), this);
}

void TWLSocialUser::requestGuestUserInfo(std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setText(params, "deviceId", device()->getVendorIdentifier());
    setText(params, "deviceName", device()->getDeviceDescription());
    setText(params, "pushToken", TWLNotificationManager::getInstance()->getPushToken());
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kGuestUserInfoPath, params);
    // After the common parameters, so the stored number is what is sent.
    const int stored = userDefaultsGetInt(kUserMemberSeqKey, kNoStoredMemberSeq);
    if (stored == kNoStoredMemberSeq) {
        setText(params, "deviceId", device()->getDeviceIdentifier());
    } else {
        setText(params, "memberSeq", std::to_string(stored));
    }
    send(std::move(request), std::move(listeners), this);
}

void TWLSocialUser::requestOfflineUserInfo(std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setText(params, "deviceId", device()->getVendorIdentifier());
    setText(params, "deviceName", device()->getDeviceDescription());
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kDefaultUserInfoPath, params);
    send(std::move(request), std::move(listeners), this);
}

void TWLSocialUser::requestInitMember(std::unique_ptr<VRKHttpListenerList> listeners, bool initMemberAsDefault) {
    GEDictionary* params = GEDictionary::create();
    auto request = std::make_unique<TWLHttpRequest>();
    if (initMemberAsDefault) {
        setText(params, "deviceId", device()->getVendorIdentifier());
        setText(params, "deviceName", device()->getDeviceDescription());
        request->setRequest(kDefaultUserInfoPath, params);
    } else {
        setText(params, "messengerId", getLoginData()->getSocialId());
        setText(params, "agreementSeq", "0");
        setText(params, "pushToken", TWLNotificationManager::getInstance()->getPushToken());
        request->setRequest(kInitMemberPath, params);
        setText(params, "deviceId", device()->getVendorIdentifier());
        setText(params, "deviceName", device()->getDeviceDescription());
    }
    send(std::move(request), std::move(listeners), this);
}

void TWLSocialUser::requestInventory(std::unique_ptr<VRKHttpListenerList> listeners) {
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kInventoryPath, GEDictionary::create());
    send(std::move(request), std::move(listeners), this);
}

bool TWLSocialUser::onHttpResponse(VRKHttpRequest* request) {
    const std::string path = request->getRequestName();
    auto* data = dynamic_cast<GEDictionary*>(request->getResponseData());
    const int kind = getLoginType();
    if (path == kDefaultUserInfoPath || path == kInitMemberPath) {
        readRecord(data);
        if (kind == VRKSocialLoginData::kLoginTypeGuest || kind == VRKSocialLoginData::kLoginTypeFacebook ||
            kind == VRKSocialLoginData::kLoginTypeMessenger) {
            TWLNotificationManager::getInstance()->registerPushToken();
        }
    } else if (path == kGuestUserInfoPath) {
        readRecord(data);
        if (kind == VRKSocialLoginData::kLoginTypeGuest || kind == VRKSocialLoginData::kLoginTypeFacebook) {
            TWLNotificationManager::getInstance()->registerPushToken();
        }
    } else if (path == kInventoryPath) {
        applyInventoryList(data);
    }
    return true;
}

void TWLSocialUser::applyInventoryList(GEDictionary* data) {
    auto* list = data != nullptr ? dynamic_cast<engine::GEArray*>(data->objectForKey("inventoryItemList")) : nullptr;
    if (list == nullptr) {
        return;
    }
    for (engine::GEObject* element : *list) {
        if (element == nullptr) {
            break;
        }
        if (auto* seq = dynamic_cast<GEString*>(element)) {
            m_inventory.addItem(seq->intValue());
        }
    }
}

void TWLSocialUser::writeRecord(GEDictionary* record) {
    if (record == nullptr) {
        return;
    }
    const std::string name = getLoginData() != nullptr ? getLoginData()->getUserName() : std::string();
    setText(record, "memberSeq", "0");
    setText(record, "nickName", name);
    setText(record, "picture", "");
    setText(record, "gem", "0");
    setText(record, "coin", "0");
    setText(record, "lv", "1");
    setText(record, "exp", "0");
    setText(record, "currentScore",
            std::to_string(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kCurrentScoreSuffix)));
    setText(record, "allTimeHighScore",
            std::to_string(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kAllTimeScoreSuffix)));
    setText(record, "mailBoxCount", "0");
    setText(record, "lifeCount", "5");
    setText(record, "lastUsedCharacterSeq", "0");
    setText(record, "lastUsedPetSeq", "0");
}

void TWLSocialUser::readRecord(GEDictionary* record) {
    if (record == nullptr) {
        // An answer without data reads as a record without keys.
        record = GEDictionary::create();
    }
    m_memberSeq = intOf(record, "memberSeq");
    if (isMe()) {
        userDefaultsSetInt(kUserMemberSeqKey, m_memberSeq);
        userDefaultsSynchronize();
    }
    m_gems = intOf(record, "gem");
    m_coins = intOf(record, "coin");
    m_level = intOf(record, "lv");
    m_exp = intOf(record, "exp");
    m_currentScore = intOf(record, "currentScore");
    m_allTimeHighScore = intOf(record, "allTimeHighScore");
    m_mailBoxCount = intOf(record, "mailBoxCount");
    m_lifeCount = intOf(record, "lifeCount");
    m_maxLifeCount = kDefaultMaxLifeCount;
    m_lastUsedCharacterSeq = intOf(record, "lastUsedCharacterSeq");
    m_lastUsedPetSeq = intOf(record, "lastUsedPetSeq");
    m_lastUsedMagicItemSeq1 = intOf(record, "lastUsedMagicItemSeq1");
    m_lastUsedMagicItemSeq2 = intOf(record, "lastUsedMagicItemSeq2");
    m_lastUsedMagicItemSeq3 = intOf(record, "lastUsedMagicItemSeq3");
    m_lifeRestoredTime = int64Of(record, "lifeRestoredTime");
    m_lifeRequestTimestamp = int64Of(record, "lifeRequestTimestamp");
    m_lastGetGemRewardTime = int64Of(record, "lastGetGemRewardTime");
    if (isMe() && !isOfflineTestUser()) {
        TWLNotificationManager::getInstance()->setNotificationsEnabled(
            intOf(record, "receiveFriendPassedNotification") == 1);
    }
    if (hasText(record, "characterCnt")) {
        m_inventory.setKindCount(0, intOf(record, "characterCnt"));
    }
    if (hasText(record, "petCnt")) {
        m_inventory.setKindCount(1, intOf(record, "petCnt"));
    }
    if (!isMe()) {
        readFriendLoginData(record);
    }
    m_nickName = textOf(record, "nickName");
    m_picture = textOf(record, "picture");
    m_recordLoaded = true;
}

void TWLSocialUser::readFriendLoginData(GEDictionary* record) {
    const std::string platformType = textOf(record, "platformType");
    const std::string socialId = textOf(record, "socialId");
    if (platformType == "F") {
        auto loginData = std::make_unique<VRKFacebookLoginData>();
        loginData->setSocialUserId(socialId);
        setLoginData(std::move(loginData));
    } else if (platformType == "D" || platformType == "N") {
        std::unique_ptr<VRKDummyLoginData> loginData;
        if (platformType == "D") {
            loginData = std::make_unique<VRKDummyLoginData>();
        } else {
            loginData = std::make_unique<VRKCoveredDummyLoginData>();
        }
        loginData->setSocialId(socialId);
        setLoginData(std::move(loginData));
    }
}

}  // namespace VRKLibrary
