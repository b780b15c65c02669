/*
 * Holds the player and the friends for the game's social features on top of VRKSocialManager, and
 * asks the game server for them. Every request goes through sendRequest, which adds this manager
 * to the listeners. onHttpResponse then rebuilds the friends from a friend-list answer, or
 * attaches login data to friends from a friend-ids answer. createMe hands the player's server
 * identity to the request manager. loadFriendList builds friends from the names stored on the
 * device and keeps that stored list current, and onRunFinished decides what a finished run
 * reports.
 */
#include "game/account/TWLSocialManager.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalPlayerNames.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKMessengerLoginData.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/net/AnswerShape.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"

namespace VRKLibrary {

namespace {

using engine::GEArray;
using engine::GEDictionary;
using engine::GEString;

void setText(GEDictionary* params, const char* name, const std::string& value) {
    params->setObject(GEString::create(value), name);
}

// The list under the key; none when it is missing, and none, logged, when
// the answer holds something else there.
GEArray* arrayUnder(VRKHttpRequest* request, const char* key) {
    auto* dictionary = dynamic_cast<GEDictionary*>(request->getResponseData());
    engine::GEObject* value = dictionary != nullptr ? dictionary->objectForKey(key) : nullptr;
    auto* list = dynamic_cast<GEArray*>(value);
    if (value != nullptr && list == nullptr) {
        engine::GELog("social manager: the answer to %s holds no list under \"%s\"", request->getRequestName().c_str(),
                      key);
    }
    return list;
}

}  // namespace

TWLSocialManager::TWLSocialManager() {
    // The jelly stats unlock by the player's level, which only this manager knows.
    TWLJellyStatDataManager::getInstance()->setPlayerLevelSource([] {
        // existingInstance does not create the manager, so a call made after it is gone gives
        // level 0.
        TWLSocialManager* manager = TWLSocialManager::existingInstance();
        return manager != nullptr ? manager->getMyLevel() : 0;
    });
}

TWLSocialManager::~TWLSocialManager() {
    // The source is cleared first, so the jelly stats never call into a deleted manager.
    if (TWLJellyStatDataManager* jellyStats = TWLJellyStatDataManager::existingInstance()) {
        jellyStats->setPlayerLevelSource(nullptr);
    }
    // Nobody is logged in once the users are gone.
    if (TWLHttpRequestManager* requests = TWLHttpRequestManager::existingInstance()) {
        requests->setPlayer(std::nullopt);
    }
}

bool TWLSocialManager::createMe(std::unique_ptr<VRKSocialLoginData> loginData,
                                std::unique_ptr<VRKHttpListenerList> listeners) {
    // The player is handed down even when creation fails, using whatever getMe then returns.
    const bool created = VRKSocialManager<TWLSocialUser>::createMe(std::move(loginData), std::move(listeners));
    handDownPlayer();
    return created;
}

void TWLSocialManager::handDownPlayer() {
    const TWLSocialUser* me = getMe();
    if (me == nullptr) {
        TWLHttpRequestManager::getInstance()->setPlayer(std::nullopt);
        return;
    }
    ServerPlayer player;
    player.memberSeq = me->getMemberSeq();
    player.level = me->getLevel();
    // Either kind of offline user counts as offline for the request manager.
    player.offline = me->isOfflineUser() || me->isOfflineTestUser();
    TWLHttpRequestManager::getInstance()->setPlayer(player);
}

std::optional<NotificationPlayer> TWLSocialManager::getNotificationPlayer() {
    TWLSocialUser* me = getMe();
    if (me == nullptr) {
        return std::nullopt;
    }
    NotificationPlayer player;
    player.memberSeq = me->getMemberSeq();
    player.loginType = me->getLoginType();
    player.recordRead = me->isRecordLoaded();
    player.lifeCount = me->getLifeCount();
    player.lifeRestoredTime = me->getLifeRestoredTime();
    // This is a snapshot: later changes to the player do not reach the returned copy.
    player.rank = getMyRank();
    player.userCount = getUserList()->count();
    return player;
}

void TWLSocialManager::purgeInstance() {
    delete existingInstance();
}

void TWLSocialManager::sendRequest(const char* path, GEDictionary* params,
                                   std::unique_ptr<VRKHttpListenerList> listeners, bool resolvedLocally) {
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(path, params);
    // The lists the answers are read from; without them the friends would go.
    if (std::strcmp(path, kFriendListPath) == 0 || std::strcmp(path, kFriendInfoPath) == 0) {
        request->setAnswerShape(AnswerShape().list("friendList"));
    } else if (std::strcmp(path, kFriendIdsPath) == 0) {
        request->setAnswerShape(AnswerShape().list("ids"));
    }
    // A locally resolved request is marked with the success code before it is sent, so its
    // listeners see a success.
    if (resolvedLocally) {
        request->setResolvedLocally(true);
        request->setResponseCode(VRKHttpGameServerRequest::kSuccessCode);
    }
    // Callers may pass no listeners; a new list is then made, so this manager is still told.
    if (!listeners) {
        listeners = std::make_unique<VRKHttpListenerList>();
    }
    // Told first: the manager's list is in order before the caller looks at it.
    listeners->push_back(this);
    TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

void TWLSocialManager::requestFriendList(std::unique_ptr<VRKHttpListenerList> listeners) {
    TWLSocialUser* me = getMe();
    // With no player, nothing is sent and the caller's listeners are dropped unheard.
    if (me == nullptr) {
        return;
    }
    GEDictionary* params = GEDictionary::create();
    setText(params, "memberSeq", std::to_string(me->getMemberSeq()));
    if (me->getLoginType() == VRKSocialLoginData::kLoginTypeMessenger) {
        // The messenger platform's friends who play travel with the request;
        // its login data brings them, none until then.
        GEArray* ids = GEArray::create();
        if (const auto* messenger = dynamic_cast<const VRKMessengerLoginData*>(me->getLoginData())) {
            if (const MessengerFriendList* friends = messenger->getGameFriends()) {
                for (const MessengerUser& user : *friends) {
                    GEDictionary* entry = GEDictionary::create();
                    entry->setObject(GEString::create(user.userId), "friendId");
                    ids->addObject(entry);
                }
            }
        }
        params->setObject(ids, "friendList");
    }
    // The edition picks the path. Both answers are read the same way, from the list under
    // friendList.
    const char* path = TWLAppConfig::getEdition() == TWLAppConfig::kEditionOther ? kFriendInfoPath : kFriendListPath;
    // A guest's friends are dummy friends: the server is not asked.
    const bool guest = me->getLoginType() == VRKSocialLoginData::kLoginTypeGuest;
    // For a guest the request is resolved locally, and onHttpResponse then adds the dummy friends.
    sendRequest(path, params, std::move(listeners), guest);
}

bool TWLSocialManager::onHttpResponse(VRKHttpRequest* request) {
    const std::string path = request->getRequestName();
    if (path == kFriendListPath || path == kFriendInfoPath) {
        // The previous friends are removed before the answer's list is added, so each answer
        // replaces the whole friend list.
        removeFriends();
        addFriendsFromArray(arrayUnder(request, "friendList"));
        TWLSocialUser* me = getMe();
        // Dummy friends come after the server's friends, and only for a guest.
        if (me != nullptr && me->getLoginType() == VRKSocialLoginData::kLoginTypeGuest) {
            addDummyFriends();
        }
    } else if (path == kFriendIdsPath) {
        applyMemberSeqs(arrayUnder(request, "ids"));
    }
    return true;
}

bool TWLSocialManager::requestSocialFriendIdsOnce(std::unique_ptr<VRKHttpListenerList> listeners) {
    TWLSocialUser* me = getMe();
    // The call is refused while an ids request is pending, without a player or a loaded record, or
    // in local mode. False means this call started nothing.
    if (m_friendIdsRequestPending || me == nullptr || !me->isRecordLoaded() || m_localMode) {
        return false;
    }
    sendSocialFriendIds(std::move(listeners));
    // applyMemberSeqs clears this flag when the ids answer is handled.
    m_friendIdsRequestPending = true;
    return true;
}

void TWLSocialManager::sendSocialFriendIds(std::unique_ptr<VRKHttpListenerList> listeners) {
    // With fewer than two users in the list, nothing is sent.
    if (getMe() == nullptr || m_userList->count() < 2) {
        return;
    }
    GEDictionary* params = GEDictionary::create();
    // requestType is sent as the text "0".
    setText(params, "requestType", "0");
    sendRequest(kFriendIdsPath, params, std::move(listeners), false);
}

void TWLSocialManager::applyMemberSeqs(GEArray* ids) {
    for (TWLSocialUser* user : *m_userList) {
        // Users that already have login data are skipped. A null list skips every user but still
        // clears the pending flag.
        if (user->getLoginData() != nullptr || ids == nullptr) {
            continue;
        }
        for (engine::GEObject* element : *ids) {
            auto* entry = dynamic_cast<GEDictionary*>(element);
            auto* memberSeq = entry != nullptr ? dynamic_cast<GEString*>(entry->objectForKey("memberSeq")) : nullptr;
            // Each entry's memberSeq arrives as text and is compared as a number, so "202" matches
            // member 202.
            if (memberSeq == nullptr || memberSeq->intValue() != user->getMemberSeq()) {
                continue;
            }
            auto loginData = std::make_unique<VRKFacebookLoginData>();
            // This data belongs to a friend, not to the player's own account.
            loginData->setOwnAccount(false);
            loginData->applyMemberInfo(entry);
            // A later match replaces an earlier one.
            user->setLoginData(std::move(loginData));
        }
    }
    // The flag is cleared even when the answer held no list, so a later requestSocialFriendIdsOnce
    // can send again.
    m_friendIdsRequestPending = false;
}

void TWLSocialManager::requestSyncSocialFriends() {
    TWLSocialUser* me = getMe();
    if (me == nullptr || !me->isRecordLoaded()) {
        return;
    }
    auto* loginData = dynamic_cast<VRKFacebookLoginData*>(me->getLoginData());
    // Only a player holding the social network's login data can sync; for anyone else nothing is
    // sent.
    if (loginData == nullptr) {
        return;
    }
    GEDictionary* params = GEDictionary::create();
    setText(params, "memberSeq", std::to_string(me->getMemberSeq()));
    setText(params, "accessToken", loginData->getAccessToken());
    setText(params, "fbUid", loginData->getSocialUserId());
    // With no caller listeners, only this manager hears the answer, and onHttpResponse does
    // nothing for this path.
    sendRequest(kSyncFriendsPath, params, nullptr, false);
}

GEArray* TWLSocialManager::loadFriendList(GEDictionary* record) {
    GEArray* friends = GEArray::create();
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    TWLSocialUser* me = getMe();
    const std::string myName = me != nullptr ? me->getNickName() : std::string();
    // With nothing stored, the list starts empty and only the player may be added.
    const std::string stored = store->getStringForKey(kUserListKey, "");
    std::vector<std::string> names = LocalPlayerNames::decodeList(stored);
    std::set<std::string> seen;
    bool listedTwice = false;
    bool found = false;
    for (const std::string& name : names) {
        // A name seen before is skipped and marks the stored list for rewriting.
        if (!seen.insert(name).second) {
            listedTwice = true;
            continue;
        }
        // The player's own name is not a friend. Finding it means the name need not be added.
        if (name == myName) {
            found = true;
            continue;
        }
        GEDictionary* entry = GEDictionary::create();
        setText(entry, "nickName", name);
        // Locally listed players get a fixed level 1 and exp 0. Only their two scores are read
        // from the device.
        setText(entry, "lv", "1");
        setText(entry, "exp", "0");
        setText(entry, "currentScore",
                std::to_string(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kCurrentScoreSuffix)));
        setText(entry, "allTimeHighScore",
                std::to_string(LocalPlayerNames::readHighScore(name, LocalPlayerNames::kAllTimeScoreSuffix)));
        friends->addObject(entry);
    }
    // A player without a name has nothing to add: the list would only grow by blanks.
    const bool addMe = me != nullptr && !myName.empty() && !found;
    // The store is written only when something changed: the player's name was missing, or some
    // name was listed twice.
    if (addMe || listedTwice) {
        std::string text;
        if (listedTwice) {
            // Lists written before each name was kept once are written anew.
            if (addMe) {
                names.push_back(myName);
            }
            // The list is rewritten from the decoded names, plus the player's name when it was
            // missing.
            text = LocalPlayerNames::encodeList(names);
        } else {
            // Without duplicates, the escaped name is appended after a space and the stored text
            // is otherwise kept as it was.
            text = stored + " " + LocalPlayerNames::escapeName(myName);
        }
        store->setStringForKey(kUserListKey, text);
        store->flush();
    }
    if (record != nullptr) {
        // When a record is given, it gets the list under friendList as well.
        record->setObject(friends, "friendList");
    }
    return friends;
}

void TWLSocialManager::addDummyFriends() {
    GEArray* friends = GEArray::create();
    // The dummy friends are added to the current friends, not put in place of them.
    TWLDummyFriendsManager::getInstance()->fillFriendList(friends);
    addFriendsFromArray(friends);
}

TWLSocialManager::RunReport TWLSocialManager::onRunFinished() {
    TWLSocialUser* me = getMe();
    if (me == nullptr) {
        return RunReport::kNothing;
    }
    // Local play with test scenes keeps the scores on the device and reports nothing.
    if (m_localMode && VRKDebugConfig::getInstance()->useTestScenes) {
        me->saveLocalHighScores();
        return RunReport::kNothing;
    }
    // Only an online social-network login also posts the score. Local play without test scenes,
    // and any other login, report the after-play only.
    if (!m_localMode && me->getLoginType() == VRKSocialLoginData::kLoginTypeFacebook) {
        return RunReport::kAfterPlayAndScorePost;
    }
    return RunReport::kAfterPlay;
}

}  // namespace VRKLibrary
