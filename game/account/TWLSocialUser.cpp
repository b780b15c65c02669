/*
 * Sends a social user's account requests to the game server and reads the answers back into the
 * user. requestUserInfo picks one of four user-info requests by login type, and every request goes
 * through send(), which sets the answer shape from the path and adds the user as a listener.
 * onHttpResponse dispatches on the request's path: user-info answers go to readRecord, while
 * inventory, purchase, mail and life answers each have their own reader. A TWLAccountRequest also
 * carries a Change, which is applied to the user only after a successful answer. readRecord stores
 * the player's member number on the device, puts back an equipment choice kept for the account,
 * and hands the player down to the social manager.
 */
#include "game/account/TWLSocialUser.h"

#include <optional>
#include <string>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/KeptEquipmentChoice.h"
#include "game/account/LocalPlayerNames.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/account/VRKCoveredDummyLoginData.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKMessengerLoginData.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/PlatformUserDefaults.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNotificationManager.h"
#include "game/net/TWLTimeManager.h"

namespace VRKLibrary {

namespace {

using engine::GEDictionary;
using engine::GEString;

// Every parameter and default record value is stored as text, so numbers are turned into strings
// with std::to_string before they get here.
void setParamText(GEDictionary* params, const char* name, const std::string& value) {
    params->setObject(GEString::create(value), name);
}

std::int32_t intOf(GEDictionary* record, const char* key) {
    return record->valueForKey(key)->intValue();
}

std::int64_t int64Of(GEDictionary* record, const char* key) {
    return record->valueForKey(key)->int64Value();
}

// Copies the key's C string into a std::string, so the result stays valid after the record is
// released.
std::string textOf(GEDictionary* record, const char* key) {
    return record->valueForKey(key)->getCString();
}

// A text that is there and not empty.
bool hasText(GEDictionary* record, const char* key) {
    // The dynamic_cast means a value that is not a string counts as absent, just like a missing
    // key or empty text.
    auto* text = dynamic_cast<GEString*>(record->objectForKey(key));
    return text != nullptr && text->length() > 0;
}

VRKDeviceInfoManager* device() {
    return VRKDeviceInfoManager::getInstance();
}

}  // namespace

TWLSocialUser::~TWLSocialUser() = default;

// initMemberAsDefault matters only for the messenger login; the other login types ignore it.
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
// the user reads the answer first; gives the request's key.
std::string send(std::unique_ptr<TWLHttpRequest> request, std::unique_ptr<VRKHttpListenerList> listeners,
                 VRKHttpResponseInterface* user) {
    // The shape is looked up from the request's own name, so a path that answerShapeOf does not
    // list gets an empty shape.
    request->setAnswerShape(TWLSocialUser::answerShapeOf(request->getRequestName()));
    // Callers may pass no listener list; one is made here so the user can still be added to it.
    if (!listeners) {
        listeners = std::make_unique<VRKHttpListenerList>();
    }
    listeners->push_back(user);
    // The returned key comes from the request manager. The user-info, inventory and migration
    // requests throw it away.
    return TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

// The current time in seconds; the stored millisecond timestamps are converted with
// millisToSeconds before they are compared with it.
double now() {
    return TWLTimeManager::getInstance()->getCurrentTime();
}

}  // namespace

// A plain request with no local Change, so a successful answer changes only what the path's own
// reader in onHttpResponse sets.
std::string TWLSocialUser::sendCall(const char* path, GEDictionary* params,
                                    std::unique_ptr<VRKHttpListenerList> listeners) {
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(path, params);
    return send(std::move(request), std::move(listeners), this);
}

// The Change travels with the request and is applied in onHttpResponse only after a successful
// answer. A failed answer returns before that point, so nothing is applied.
std::string TWLSocialUser::sendChange(const char* path, GEDictionary* params, const TWLAccountRequest::Change& change,
                                      std::unique_ptr<VRKHttpListenerList> listeners, bool notifyOnFailure) {
    auto request = std::make_unique<TWLAccountRequest>(change);
    request->setRequest(path, params);
    if (notifyOnFailure) {
        request->setNotifyOnFailure(true);
    }
    return send(std::move(request), std::move(listeners), this);
}

// Without Facebook login data, the token and social id are sent as empty text rather than left
// out.
void TWLSocialUser::requestDefaultUserInfo(std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    auto* loginData = dynamic_cast<VRKFacebookLoginData*>(getLoginData());
    setParamText(params, "accessToken", loginData != nullptr ? loginData->getAccessToken() : std::string());
    setParamText(params, "fbUid", loginData != nullptr ? loginData->getSocialUserId() : std::string());
    setParamText(params, "deviceId", device()->getVendorIdentifier());
    setParamText(params, "deviceName", device()->getDeviceDescription());
    setParamText(params, "pushToken", TWLNotificationManager::getInstance()->getPushToken());
    // If no member number is stored, the "deviceId" parameter is replaced by the device
    // identifier. If one is stored, it is sent as "memberSeq" and "deviceId" keeps the vendor
    // identifier.
    const int stored = userDefaultsGetInt(kUserMemberSeqKey, kNoStoredMemberSeq);
    if (stored == kNoStoredMemberSeq) {
        setParamText(params, "deviceId", device()->getDeviceIdentifier());
    } else {
        setParamText(params, "memberSeq", std::to_string(stored));
    }
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kDefaultUserInfoPath, params);
    send(std::move(request), std::move(listeners), this);
}

// The same device and push-token fields as the default request, sent to the guest path.
void TWLSocialUser::requestGuestUserInfo(std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "deviceId", device()->getVendorIdentifier());
    setParamText(params, "deviceName", device()->getDeviceDescription());
    setParamText(params, "pushToken", TWLNotificationManager::getInstance()->getPushToken());
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kGuestUserInfoPath, params);
    // After the common parameters, so the stored number is what is sent.
    const int stored = userDefaultsGetInt(kUserMemberSeqKey, kNoStoredMemberSeq);
    if (stored == kNoStoredMemberSeq) {
        setParamText(params, "deviceId", device()->getDeviceIdentifier());
    } else {
        setParamText(params, "memberSeq", std::to_string(stored));
    }
    send(std::move(request), std::move(listeners), this);
}

// The offline request sends only the device's vendor identifier and description, with no push
// token and no member number.
void TWLSocialUser::requestOfflineUserInfo(std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "deviceId", device()->getVendorIdentifier());
    setParamText(params, "deviceName", device()->getDeviceDescription());
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(kDefaultUserInfoPath, params);
    send(std::move(request), std::move(listeners), this);
}

// With initMemberAsDefault set, this sends the same bare device request as an offline login.
// Otherwise it asks the init-member path with the messenger id, agreementSeq "0" and the push
// token.
void TWLSocialUser::requestInitMember(std::unique_ptr<VRKHttpListenerList> listeners, bool initMemberAsDefault) {
    GEDictionary* params = GEDictionary::create();
    auto request = std::make_unique<TWLHttpRequest>();
    if (initMemberAsDefault) {
        setParamText(params, "deviceId", device()->getVendorIdentifier());
        setParamText(params, "deviceName", device()->getDeviceDescription());
        request->setRequest(kDefaultUserInfoPath, params);
    } else {
        setParamText(params, "messengerId", getLoginData()->getSocialId());
        setParamText(params, "agreementSeq", "0");
        setParamText(params, "pushToken", TWLNotificationManager::getInstance()->getPushToken());
        request->setRequest(kInitMemberPath, params);
        setParamText(params, "deviceId", device()->getVendorIdentifier());
        setParamText(params, "deviceName", device()->getDeviceDescription());
    }
    send(std::move(request), std::move(listeners), this);
}

// The inventory request sends no parameters; applyInventoryList reads the answer.
void TWLSocialUser::requestInventory(std::unique_ptr<VRKHttpListenerList> listeners) {
    sendCall(kInventoryPath, GEDictionary::create(), std::move(listeners));
}

// The setter also records the choice for the account when this user is the player.
void TWLSocialUser::setLastUsedCharacterSeq(std::int32_t seq) {
    m_lastUsedCharacterSeq = seq;
    keepChoiceIfMe();
}

void TWLSocialUser::setLastUsedPetSeq(std::int32_t seq) {
    m_lastUsedPetSeq = seq;
    keepChoiceIfMe();
}

// The key that kept equipment choices are stored under: "offline" for an offline user, otherwise
// the member number, so member 42 gives "member42".
std::string TWLSocialUser::choiceAccount() const {
    return isOfflineUser() ? std::string("offline") : "member" + std::to_string(m_memberSeq);
}

// Keeps both the character and the pet choice together, even when only one of them changed.
void TWLSocialUser::keepChoiceIfMe() {
    if (isMe()) {
        KeptEquipmentChoice::keep(choiceAccount(), {m_lastUsedCharacterSeq, m_lastUsedPetSeq});
    }
}

// Uses the same key as keepChoiceIfMe, so it drops only the choice kept for this account.
void TWLSocialUser::forgetKeptChoice() {
    KeptEquipmentChoice::forget(choiceAccount());
}

// Only indexes 0 to 2 have a slot; any other index is ignored.
void TWLSocialUser::setLastUsedMagicItemSeq(int index, std::int32_t seq) {
    switch (index) {
        case 0:
            m_lastUsedMagicItemSeq1 = seq;
            break;
        case 1:
            m_lastUsedMagicItemSeq2 = seq;
            break;
        case 2:
            m_lastUsedMagicItemSeq3 = seq;
            break;
        default:
            break;
    }
}

// Any index outside 0 to 2 reads as 0.
std::int32_t TWLSocialUser::getLastUsedMagicItemSeq(int index) const {
    switch (index) {
        case 0:
            return m_lastUsedMagicItemSeq1;
        case 1:
            return m_lastUsedMagicItemSeq2;
        case 2:
            return m_lastUsedMagicItemSeq3;
        default:
            return 0;
    }
}

// Only the stuff number and the price go to the server; the stuff type only decides what the local
// Change grants once the purchase succeeds.
void TWLSocialUser::requestBuyStuff(int stuffSeq, int stuffType, int price,
                                    std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "stuffSeq", std::to_string(stuffSeq));
    setParamText(params, "price", std::to_string(price));
    TWLAccountRequest::Change change;
    switch (stuffType) {
        case TWLStuffCatalogue::kStuffTypeLifePack:
            // Lives are granted only when the shop has registered a catalogue and the catalogue
            // knows the pack; otherwise the Change adds no lives.
            if (TWLStuffCatalogue* catalogue = TWLSocialManager::getInstance()->getStuffCatalogue()) {
                if (const std::optional<TWLStuffEntry> pack = catalogue->findStuff(stuffSeq, stuffType)) {
                    change.lives = pack->qty;
                }
            }
            break;
        // Buying a pet or character both adds it to the inventory and makes it the one in use.
        case TWLStuffCatalogue::kStuffTypePet:
            change.lastUsedPetSeq = stuffSeq;
            change.ownedItemSeq = stuffSeq;
            break;
        case TWLStuffCatalogue::kStuffTypeCharacter:
            change.lastUsedCharacterSeq = stuffSeq;
            change.ownedItemSeq = stuffSeq;
            break;
        default:
            break;
    }
    // The wallet comes from the answer's remainders in applyWallet, and then the Change is applied
    // on top of them.
    sendChange(kBuyStuffPath, params, change, std::move(listeners));
}

// The amount asked is only provisional; onHttpResponse replaces it with the amount the server
// confirms before the Change is applied.
void TWLSocialUser::requestCoinReward(int amount, const std::string& fromWhere,
                                      std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "amount", std::to_string(amount));
    setParamText(params, "fromWhere", fromWhere);
    TWLAccountRequest::Change change;
    change.coins = amount;
    sendChange(kCoinRewardPath, params, change, std::move(listeners));
}

void TWLSocialUser::requestGemReward(int amount, const std::string& fromWhere,
                                     std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "amount", std::to_string(amount));
    setParamText(params, "fromWhere", fromWhere);
    TWLAccountRequest::Change change;
    change.gems = amount;
    sendChange(kGemRewardPath, params, change, std::move(listeners));
}

void TWLSocialUser::requestSendLife(int fromMemberSeq, int toMemberSeq, const std::string& requestId,
                                    std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "fromMemberSeq", std::to_string(fromMemberSeq));
    setParamText(params, "toMemberSeq", std::to_string(toMemberSeq));
    setParamText(params, "requestId", requestId);
    TWLAccountRequest::Change change;
    // The hour's wait counts from when the life went out.
    change.lifeRequestTimestamp = secondsToMillis(now());
    // A failed send asks for a notice (notifyOnFailure); the cooldown timestamp moves only if the
    // answer succeeds.
    sendChange(kSendLifePath, params, change, std::move(listeners), true);
}

void TWLSocialUser::requestAcceptLife(int mailBoxSeq, int memberSeq, std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "mailBoxSeq", std::to_string(mailBoxSeq));
    setParamText(params, "memberSeq", std::to_string(memberSeq));
    TWLAccountRequest::Change change;
    // Accepting a mail grants one life and lowers the mailbox count by one.
    change.lives = 1;
    change.mailTaken = 1;
    sendChange(kAcceptLifePath, params, change, std::move(listeners));
}

// The mail list is asked for this user's own member number; the other member lists below take the
// number from the caller.
std::string TWLSocialUser::requestMailList(std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "memberSeq", std::to_string(m_memberSeq));
    return sendCall(kMailListPath, params, std::move(listeners));
}

std::string TWLSocialUser::requestLastWeekWinners(int memberSeq, std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "memberSeq", std::to_string(memberSeq));
    return sendCall(kLastWeekWinnersPath, params, std::move(listeners));
}

// The answer has no reader in onHttpResponse; only the caller's listeners see it.
void TWLSocialUser::requestMigrationCheck(const std::string& socialUserId, const std::string& socialType,
                                          std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "socialUid", socialUserId);
    setParamText(params, "socialType", socialType);
    sendCall(kMigrationCheckPath, params, std::move(listeners));
}

// The device and push-token fields go with the move, as they do with a login.
void TWLSocialUser::requestMigrationToFacebook(int memberSeq, int disableMemberSeq, const std::string& accessToken,
                                               const std::string& socialUserId,
                                               std::unique_ptr<VRKHttpListenerList> listeners) {
    GEDictionary* params = GEDictionary::create();
    setParamText(params, "memberSeq", std::to_string(memberSeq));
    setParamText(params, "disableMemberSeq", std::to_string(disableMemberSeq));
    setParamText(params, "accessToken", accessToken);
    setParamText(params, "fbUid", socialUserId);
    setParamText(params, "deviceId", device()->getVendorIdentifier());
    setParamText(params, "deviceName", device()->getDeviceDescription());
    setParamText(params, "pushToken", TWLNotificationManager::getInstance()->getPushToken());
    sendCall(kMigrationToFacebookPath, params, std::move(listeners));
}

// The check is inclusive: 10 gems are enough for a price of 10.
bool TWLSocialUser::canAfford(int buyType, int price) const {
    switch (buyType) {
        case TWLStuffCatalogue::kBuyTypeGem:
            return m_gems >= price;
        case TWLStuffCatalogue::kBuyTypeCoin:
            return m_coins >= price;
        default:
            // A currency the game does not know pays for nothing.
            return false;
    }
}

// Gives the seconds left before another life may be asked for; the value is negative once the wait
// is over. With a timestamp of 5,000,000 ms (5,000 s) and now at 5,600 s, the result is
// kLifeRequestWaitSeconds minus 600.
double TWLSocialUser::getLifeRequestCooldown() const {
    return millisToSeconds(m_lifeRequestTimestamp) + kLifeRequestWaitSeconds - now();
}

// The test is strict: at the exact moment the interval ends, the reward is not yet due. With a
// stored time of 0, it is due as soon as now passes the interval itself.
bool TWLSocialUser::isGemRewardDue() const {
    return millisToSeconds(m_lastGetGemRewardTime) + kGemRewardIntervalSeconds - now() < 0.0;
}

bool TWLSocialUser::onHttpResponse(VRKHttpRequest* request) {
    const std::string path = request->getRequestName();
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        // A failed or refused answer changes nothing; only the dialog's views
        // of a life send must not stay over the game.
        if (path == kSendLifePath) {
            facebookConnectRemoveOverlayViews();
        }
        return true;
    }
    // Data is null when the answer is not a dictionary; every reader below handles a null answer.
    auto* data = dynamic_cast<GEDictionary*>(request->getResponseData());
    const int kind = getLoginType();
    // Push tokens are registered for guest, Facebook and messenger logins, but never for the
    // offline kinds.
    if (path == kDefaultUserInfoPath || path == kInitMemberPath) {
        readRecord(data);
        if (kind == VRKSocialLoginData::kLoginTypeGuest || kind == VRKSocialLoginData::kLoginTypeFacebook ||
            kind == VRKSocialLoginData::kLoginTypeMessenger) {
            TWLNotificationManager::getInstance()->registerPushToken(
                TWLSocialManager::getInstance()->getNotificationPlayer());
        }
    } else if (path == kGuestUserInfoPath) {
        readRecord(data);
        // The guest-path answer registers a push token only for guest and Facebook logins, not for
        // messenger.
        if (kind == VRKSocialLoginData::kLoginTypeGuest || kind == VRKSocialLoginData::kLoginTypeFacebook) {
            TWLNotificationManager::getInstance()->registerPushToken(
                TWLSocialManager::getInstance()->getNotificationPlayer());
        }
    } else if (path == kInventoryPath) {
        applyInventoryList(data);
    } else if (path == kBuyStuffPath) {
        applyWallet(data);
    } else if (path == kSendLifePath) {
        facebookConnectRemoveOverlayViews();
    } else if (path == kMailListPath) {
        filterMailList(data);
    }
    // The Change is applied after the path's reader has run. For a purchase, this means it lands
    // on top of the wallet that applyWallet just set.
    if (auto* accountRequest = dynamic_cast<TWLAccountRequest*>(request)) {
        TWLAccountRequest::Change change = accountRequest->getChange();
        if (path == kCoinRewardPath) {
            change.coins = confirmedReward(data, change.coins);
        } else if (path == kGemRewardPath) {
            change.gems = confirmedReward(data, change.gems);
        }
        applyChange(change);
    }
    // Always true, whether the answer succeeded or failed.
    return true;
}

// Names what each path's answer is expected to carry: single values for user info and purchases, a
// list for inventory and mail. Any other path gets an empty shape.
AnswerShape TWLSocialUser::answerShapeOf(const std::string& path) {
    if (path == kDefaultUserInfoPath || path == kGuestUserInfoPath || path == kInitMemberPath) {
        return AnswerShape().value("memberSeq").value("lv").value("coin").value("gem").value("lifeCount");
    }
    if (path == kInventoryPath) {
        return AnswerShape().list("inventoryItemList");
    }
    if (path == kBuyStuffPath) {
        return AnswerShape().value("remainderGem").value("remainderCoin");
    }
    if (path == kMailListPath) {
        return AnswerShape().list("mailList");
    }
    return AnswerShape();
}

std::int32_t TWLSocialUser::confirmedReward(GEDictionary* data, std::int32_t asked) {
    // The server decides what a reward is worth; an answer that names no
    // amount grants what was asked.
    if (data == nullptr || !hasText(data, "amount")) {
        return asked;
    }
    // With 50 asked, an answer amount of "30" grants 30 and "-5" grants 0. A missing or empty
    // amount keeps the 50.
    const std::int32_t granted = intOf(data, "amount");
    return granted > 0 ? granted : 0;
}

void TWLSocialUser::applyWallet(GEDictionary* data) {
    // A null answer is read as an empty dictionary, so both currencies are read from missing keys.
    if (data == nullptr) {
        data = GEDictionary::create();
    }
    m_gems = intOf(data, "remainderGem");
    m_coins = intOf(data, "remainderCoin");
}

void TWLSocialUser::filterMailList(GEDictionary* data) {
    // With no "mailList" array in the answer, the mailbox count is set to zero.
    auto* mails = data != nullptr ? dynamic_cast<engine::GEArray*>(data->objectForKey("mailList")) : nullptr;
    if (mails == nullptr) {
        setMailBoxCount(0);
        return;
    }
    TWLSocialManager* social = TWLSocialManager::getInstance();
    // From the end, so removing an entry leaves the ones still to visit in place.
    for (unsigned int index = mails->count(); index-- > 0;) {
        auto* mail = dynamic_cast<GEDictionary*>(mails->objectAtIndex(index));
        // Entries that are not dictionaries are removed, and so are mails whose sender is not
        // among the manager's users. With three mails, one from an unknown sender, the count
        // becomes 2.
        const bool known = mail != nullptr && social->findUserByMemberSeq(intOf(mail, "fromMemberSeq")) != nullptr;
        if (!known) {
            mails->removeObjectAtIndex(index);
        }
    }
    setMailBoxCount(static_cast<std::int32_t>(mails->count()));
}

void TWLSocialUser::applyChange(const TWLAccountRequest::Change& change) {
    // Coins and gems are always added. The fields below are used only when they hold a non-zero or
    // non-negative value.
    addCoins(change.coins);
    addGems(change.gems);
    if (change.lives != 0) {
        addLives(change.lives);
    }
    if (change.mailTaken != 0) {
        // The mails taken are subtracted through saturatedSum instead of a plain minus.
        setMailBoxCount(saturatedSum(m_mailBoxCount, -change.mailTaken));
    }
    // These go through the setters, so a purchase by the player also keeps the new choice for the
    // account.
    if (change.lastUsedCharacterSeq != 0) {
        setLastUsedCharacterSeq(change.lastUsedCharacterSeq);
    }
    if (change.lastUsedPetSeq != 0) {
        setLastUsedPetSeq(change.lastUsedPetSeq);
    }
    if (change.ownedItemSeq != 0) {
        m_inventory.addItem(change.ownedItemSeq);
    }
    if (change.lifeRequestTimestamp >= 0) {
        m_lifeRequestTimestamp = change.lifeRequestTimestamp;
    }
}

// A missing or non-array list leaves the inventory unchanged; items are only ever added here.
void TWLSocialUser::applyInventoryList(GEDictionary* data) {
    auto* list = data != nullptr ? dynamic_cast<engine::GEArray*>(data->objectForKey("inventoryItemList")) : nullptr;
    if (list == nullptr) {
        return;
    }
    for (engine::GEObject* element : *list) {
        // The first null element ends the walk, and any entries after it are ignored.
        if (element == nullptr) {
            break;
        }
        // Only string entries count; each one is added as its integer value.
        if (auto* seq = dynamic_cast<GEString*>(element)) {
            m_inventory.addItem(seq->intValue());
        }
    }
}

// Fills a starting record for a user with no server record: member 0, level 1, five lives, and
// both scores from the high-score keys stored for the login's user name.
void TWLSocialUser::writeRecord(GEDictionary* record) {
    if (record == nullptr) {
        return;
    }
    // Without login data the name is empty, and the scores are looked up under the empty name.
    const std::string name = getLoginData() != nullptr ? getLoginData()->getUserName() : std::string();
    setParamText(record, "memberSeq", "0");
    setParamText(record, "nickName", name);
    setParamText(record, "picture", "");
    setParamText(record, "gem", "0");
    setParamText(record, "coin", "0");
    setParamText(record, "lv", "1");
    setParamText(record, "exp", "0");
    setParamText(record, "currentScore",
            std::to_string(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kCurrentScoreSuffix)));
    setParamText(record, "allTimeHighScore",
            std::to_string(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kAllTimeScoreSuffix)));
    setParamText(record, "mailBoxCount", "0");
    setParamText(record, "lifeCount", "5");
    setParamText(record, "lastUsedCharacterSeq", "0");
    setParamText(record, "lastUsedPetSeq", "0");
}

// After the base class stores the level, the player is handed down again so the requests carry the
// new level.
void TWLSocialUser::setLevel(std::int32_t level) {
    VRKSocialUser::setLevel(level);
    handDownIfMe();
}

void TWLSocialUser::handDownIfMe() {
    // existingInstance is used so that no manager is created here; nothing is handed down unless
    // this user is the manager's player.
    TWLSocialManager* social = TWLSocialManager::existingInstance();
    if (social != nullptr && social->getMe() == this) {
        social->handDownPlayer();
    }
}

void TWLSocialUser::readRecord(GEDictionary* record) {
    if (record == nullptr) {
        // An answer without data reads as a record without keys.
        record = GEDictionary::create();
    }
    // The member number is read first, because choiceAccount below needs it to find the choice
    // kept for this account.
    m_memberSeq = intOf(record, "memberSeq");
    // The offline record's number is the device's own: kept, it would log
    // the next online start in as that member of the game server.
    if (isMe() && !isOfflineUser()) {
        userDefaultsSetInt(kUserMemberSeqKey, m_memberSeq);
        userDefaultsSynchronize();
    }
    m_gems = intOf(record, "gem");
    m_coins = intOf(record, "coin");
    m_level = intOf(record, "lv");
    m_exp = intOf(record, "exp");
    m_currentScore = intOf(record, "currentScore");
    m_allTimeHighScore = intOf(record, "allTimeHighScore");
    setMailBoxCount(intOf(record, "mailBoxCount"));
    m_lifeCount = intOf(record, "lifeCount");
    // The maximum is always the default; the record does not carry one.
    m_maxLifeCount = kDefaultMaxLifeCount;
    m_lastUsedCharacterSeq = intOf(record, "lastUsedCharacterSeq");
    m_lastUsedPetSeq = intOf(record, "lastUsedPetSeq");
    if (isMe()) {
        // A choice no run has reported yet is newer than the record's.
        if (const std::optional<KeptEquipmentChoice::Choice> kept = KeptEquipmentChoice::find(choiceAccount())) {
            m_lastUsedCharacterSeq = kept->characterSeq;
            m_lastUsedPetSeq = kept->petSeq;
        }
    }
    m_lastUsedMagicItemSeq1 = intOf(record, "lastUsedMagicItemSeq1");
    m_lastUsedMagicItemSeq2 = intOf(record, "lastUsedMagicItemSeq2");
    m_lastUsedMagicItemSeq3 = intOf(record, "lastUsedMagicItemSeq3");
    m_lifeRestoredTime = int64Of(record, "lifeRestoredTime");
    m_lifeRequestTimestamp = int64Of(record, "lifeRequestTimestamp");
    m_lastGetGemRewardTime = int64Of(record, "lastGetGemRewardTime");
    // Notifications are switched on only when the record holds exactly 1; any other value switches
    // them off. The offline test user leaves the setting alone.
    if (isMe() && !isOfflineTestUser()) {
        TWLNotificationManager::getInstance()->setNotificationsEnabled(
            intOf(record, "receiveFriendPassedNotification") == 1);
    }
    // This runs after the member number and level are read, so the request manager gets the new
    // values.
    handDownIfMe();
    // A count missing from the record keeps the inventory's earlier count for that kind.
    if (hasText(record, "characterCnt")) {
        m_inventory.setKindCount(0, intOf(record, "characterCnt"));
    }
    if (hasText(record, "petCnt")) {
        m_inventory.setKindCount(1, intOf(record, "petCnt"));
    }
    if (!isMe()) {
        // A friend's login data is set before the name is read, so a messenger friend's name and
        // picture below come from the platform.
        readFriendLoginData(record);
    }
    if (const auto* messenger = dynamic_cast<const VRKMessengerLoginData*>(getLoginData())) {
        // The platform knows the name and picture; the record does not.
        m_nickName = messenger->getNickname();
        m_picture = messenger->getProfileImageUrl();
    } else {
        m_nickName = textOf(record, "nickName");
        m_picture = textOf(record, "picture");
    }
    // These three fields are read only for messenger logins; for other logins they keep their
    // earlier values.
    if (getLoginType() == VRKSocialLoginData::kLoginTypeMessenger) {
        m_lastWeeklyScore = int64Of(record, "lastWeeklyScore");
        m_lastDailyRewardTimestamp = int64Of(record, "lastDailyRewardTimestamp");
        m_friendInviteCount = intOf(record, "friendInviteCount");
    }
    // The device keeps the social-network player's record for offline play,
    // with the name and picture this record brought.
    if (isMe() && getLoginType() == VRKSocialLoginData::kLoginTypeFacebook) {
        saveMyLocalUserInfo(std::to_string(m_level), m_nickName, std::to_string(m_allTimeHighScore), m_picture,
                            std::to_string(m_currentScore));
    }
    // The record counts as loaded even when the answer carried no data.
    m_recordLoaded = true;
}

void TWLSocialUser::readFriendLoginData(GEDictionary* record) {
    // In messenger mode, the friend's login data is filled from the player's own messenger friend
    // entry. It gets null when there is no player or the player is not a messenger login.
    if (TWLAppConfig::socialPlatformMode() == TWLAppConfig::kSocialPlatformModeMessenger) {
        const std::string friendId = textOf(record, "friend_id");
        const VRKMessengerLoginData* mine = nullptr;
        if (TWLSocialUser* me = TWLSocialManager::getInstance()->getMe()) {
            mine = dynamic_cast<const VRKMessengerLoginData*>(me->getLoginData());
        }
        auto loginData = std::make_unique<VRKMessengerLoginData>();
        loginData->getSocialId() = friendId;
        loginData->applyUserInfo(mine != nullptr ? mine->findFriend(friendId) : nullptr);
        setLoginData(std::move(loginData));
        return;
    }
    const std::string platformType = textOf(record, "platformType");
    const std::string socialId = textOf(record, "socialId");
    // "F" makes Facebook login data, "D" plain dummy data and "N" covered dummy data. Any other
    // platform type leaves the login data as it was.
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
