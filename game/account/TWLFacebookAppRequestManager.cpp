/*
 * Runs the social-network app-request flows. Each entry point sets m_mode, makes the manager the
 * connector's delegate and opens a dialog or a graph request. The connector's callbacks and the
 * game server's friend-ids answer (onHttpResponse) then read m_mode to pick the next step. Sending
 * a life is a chain: the target is checked, the friend ids are fetched when needed, then the send
 * dialog opens, and after it the game-server send carries the dialog's request id; m_sendBusy
 * covers the open dialog. Each flow ends in tellDelegate, and request ids from links stay queued
 * until deletePendingRequests runs with a session open.
 */
#include "game/account/TWLFacebookAppRequestManager.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/platform/GEMessageBox.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/SocialNetworkData.h"
#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/TWLiOSNonPlayerFBLoginDataContainer.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/VRKHttpRequest.h"

namespace VRKLibrary {

namespace {

TWLSocialManager* social() {
    return TWLSocialManager::getInstance();
}

// The social-network id of a user logged in through the social network; empty otherwise.
std::string socialNetworkIdOf(const TWLSocialUser* user) {
    // The login type is checked first because the static_cast below assumes social-network login
    // data.
    if (user == nullptr || user->getLoginType() != VRKSocialLoginData::kLoginTypeFacebook) {
        return std::string();
    }
    return static_cast<const VRKFacebookLoginData*>(user->getLoginData())->getSocialUserId();
}

// Makes this manager the only listener of a game-server request, so its answer reaches
// onHttpResponse.
std::unique_ptr<VRKHttpListenerList> onlyListener(VRKHttpResponseInterface* listener) {
    auto list = std::make_unique<VRKHttpListenerList>();
    list->push_back(listener);
    return list;
}

}  // namespace

// Clears the manager's slot so a later tellDelegate does not call a destroyed delegate.
TWLFacebookAppRequestDelegate::~TWLFacebookAppRequestDelegate() {
    TWLFacebookAppRequestManager* manager = TWLFacebookAppRequestManager::existingInstance();
    if (manager != nullptr && manager->delegate == this) {
        manager->delegate = nullptr;
    }
}

TWLFacebookAppRequestManager::~TWLFacebookAppRequestManager() {
    m_pendingRequestIds.clear();
}

// Deletes both the manager and the container of invitable friends' login data that
// openInviteDialog reads.
void TWLFacebookAppRequestManager::purgeInstance() {
    delete existingInstance();
    delete TWLiOSNonPlayerFBLoginDataContainer::existingInstance();
}

void TWLFacebookAppRequestManager::askFriendsForLives() {
    m_mode = kModeAskLives;
    // Only the first user other than the player is checked; without it or its login data the flow
    // ends at once and the delegate hears false.
    TWLSocialUser* first = nullptr;
    for (TWLSocialUser* user : *social()->getUserList()) {
        if (!user->isMe()) {
            first = user;
            break;
        }
    }
    if (first == nullptr || first->getLoginData() == nullptr) {
        tellDelegate(false);
        return;
    }
    openAskDialog();
}

void TWLFacebookAppRequestManager::openAskDialog() {
    std::vector<std::string> ids;
    // The size check at the loop's top stops at kMaxRecipients ids even if more users follow; the
    // player and users without a social-network id add nothing.
    for (TWLSocialUser* user : *social()->getUserList()) {
        if (ids.size() == kMaxRecipients) {
            break;
        }
        const std::string id = user->isMe() ? std::string() : socialNetworkIdOf(user);
        if (!id.empty()) {
            ids.push_back(id);
        }
    }
    if (ids.empty()) {
        // Without an id the dialog would ask nobody in particular.
        engine::GELog("app requests: no friend to ask for lives");
        tellDelegate(false);
        return;
    }
    // The delegate is set just before the dialog, so its end reaches onDialogCompleted while
    // m_mode is still kModeAskLives.
    facebookConnectSetDelegate(this);
    facebookConnectRequestAppRequest(kAskMessage, kAskTitle, &ids);
}

void TWLFacebookAppRequestManager::inviteFriends() {
    m_mode = kModeInvite;
    if (TWLiOSNonPlayerFBLoginDataContainer::getInstance()->size() > 0) {
        openInviteDialog();
        return;
    }
    // requestFriendDevices switches the mode to kModeFriendDevices; setting kModeInvite again
    // makes onGraphRequestLoaded open the invite dialog once the devices answer arrives.
    requestFriendDevices();
    m_mode = kModeInvite;
}

void TWLFacebookAppRequestManager::openInviteDialog() {
    TWLiOSNonPlayerFBLoginDataContainer* container = TWLiOSNonPlayerFBLoginDataContainer::getInstance();
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < container->size(); ++i) {
        ids.push_back(container->at(i)->getSocialId());
    }
    // Random distinct indices are dropped until exactly kMaxRecipients ids remain, and the kept
    // ids stay in their order. Example: 53 ids lose 3 random indices, leaving 50.
    if (ids.size() > kMaxRecipients) {
        std::set<std::size_t> dropped;
        while (dropped.size() < ids.size() - kMaxRecipients) {
            dropped.insert(static_cast<std::size_t>(std::rand()) % ids.size());
        }
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (dropped.count(i) == 0) {
                kept.push_back(ids[i]);
            }
        }
        ids.swap(kept);
    }
    facebookConnectSetDelegate(this);
    facebookConnectRequestAppRequest(kInviteMessage, kInviteTitle, &ids);
}

void TWLFacebookAppRequestManager::inviteAllFriends() {
    // No recipient list is passed and m_mode is left as is, so onDialogCompleted handles the end
    // under the mode of the last flow.
    facebookConnectSetDelegate(this);
    facebookConnectRequestAppRequest(kInviteMessage, kInviteAllTitle, nullptr);
}

bool TWLFacebookAppRequestManager::sendLifeTo(TWLSocialUser* target) {
    // A second send while the dialog is open is refused, and the delegate is not told.
    if (m_sendBusy) {
        return false;
    }
    m_mode = kModeSendLife;
    // The member number is kept rather than the pointer, so findTarget can look the friend up
    // again after a friend refresh.
    m_targetMemberSeq = target != nullptr ? target->getMemberSeq() : 0;
    if (target == nullptr) {
        tellDelegate(false);
        return true;
    }
    // With login data the dialog opens now; otherwise the friend ids are fetched first and
    // onHttpResponse continues the send.
    if (target->getLoginData() != nullptr) {
        openSendDialog(target);
        return true;
    }
    if (!social()->requestSocialFriendIdsOnce(onlyListener(this))) {
        // Another friend-ids request is on its way (its answer comes to its
        // own listeners only), or none can be asked: nothing will end this send.
        engine::GELog("app requests: the friend ids cannot be asked for now; no life request");
        tellDelegate(false);
    }
    return true;
}

void TWLFacebookAppRequestManager::openSendDialog(TWLSocialUser* target) {
    const std::string id = socialNetworkIdOf(target);
    if (id.empty()) {
        // A dummy friend's login data has no social-network id to address.
        engine::GELog("app requests: the friend has no social-network login; no life request");
        tellDelegate(false);
        return;
    }
    const std::vector<std::string> to{id};
    facebookConnectSetDelegate(this);
    if (!facebookConnectRequestAppRequest(kSendMessage, kSendTitle, &to)) {
        // No answer will come to end it: the send ends here.
        engine::GELog("app requests: the social network cannot open the dialog; no life request");
        tellDelegate(false);
        return;
    }
    // Set only once the dialog has opened; onDialogCompleted clears it and sends the life only
    // when it was set.
    m_sendBusy = true;
}

TWLSocialUser* TWLFacebookAppRequestManager::findTarget() const {
    // 0 doubles as no target; sendLifeTo stores it for a null friend.
    if (m_targetMemberSeq == 0) {
        return nullptr;
    }
    return social()->findUserByMemberSeq(m_targetMemberSeq);
}

void TWLFacebookAppRequestManager::requestFriendDevices() {
    m_mode = kModeFriendDevices;
    facebookConnectSetDelegate(this);
    // The path and fields pair is what onGraphRequestLoaded matches to recognise this answer.
    const std::map<std::string, std::string> params{{"fields", kFriendDevicesFields}};
    facebookConnectRequestGraphApi(kFriendDevicesPath, &params, "GET");
}

void TWLFacebookAppRequestManager::requestAppRequests() {
    facebookConnectSetDelegate(this);
    const std::map<std::string, std::string> params{{"fields", kAppRequestsFields}};
    facebookConnectRequestGraphApi(kAppRequestsPath, &params, "GET");
}

void TWLFacebookAppRequestManager::deleteAppRequest(const std::string& requestId) {
    // The delegate is not changed here, so the deletion's answer goes to whichever listener was
    // set last.
    const std::map<std::string, std::string> none;
    facebookConnectRequestGraphApi(requestId, &none, "DELETE");
}

void TWLFacebookAppRequestManager::deletePendingRequests() {
    if (!facebookConnectIsSessionOpen()) {
        return;
    }
    // Each deletion names "<request id>_<player's social-network id>", for example "123_456" for
    // request 123 and user 456. The list is cleared once the calls are made, whatever their
    // results.
    const std::string me = facebookConnectUserId();
    for (const std::string& id : m_pendingRequestIds) {
        deleteAppRequest(id + "_" + me);
    }
    m_pendingRequestIds.clear();
}

// Example: "0123" passes; "", "12a" and any id of 21 digits fail.
bool TWLFacebookAppRequestManager::isRequestId(const std::string& id) {
    if (id.empty() || id.size() > kMaxRequestIdDigits) {
        return false;
    }
    for (char c : id) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The decoded target must split on "?" into exactly two parts. In its query, every part containing
// "request_ids" gives the value after its last "=", split on ",". Example: a decoded target
// "page?request_ids=11,22&ref=n" yields 11 and 22.
std::vector<std::string> TWLFacebookAppRequestManager::requestIdsFromLink(
    const std::map<std::string, std::string>& query) {
    std::vector<std::string> ids;
    const auto target = query.find("target_url");
    if (target == query.end()) {
        return ids;
    }
    std::string decoded = target->second;
    decodeUrl(decoded);
    const std::list<std::string> halves = splitString(decoded, "?");
    if (halves.size() != 2) {
        return ids;
    }
    for (const std::string& part : splitString(halves.back(), "&")) {
        if (part.find("request_ids") == std::string::npos) {
            continue;
        }
        const std::string value = splitString(part, "=").back();
        for (const std::string& id : splitString(value, ",")) {
            if (!isRequestId(id)) {
                engine::GELog("app requests: a link names a request id that is not a number; dropped");
                continue;
            }
            // The cap is checked before the push, so the id after the first kMaxLinkRequestIds
            // valid ones ends the scan.
            if (ids.size() == kMaxLinkRequestIds) {
                engine::GELog("app requests: a link names more than %zu requests; the rest are dropped",
                              kMaxLinkRequestIds);
                return ids;
            }
            ids.push_back(id);
        }
    }
    return ids;
}

void TWLFacebookAppRequestManager::handleOpenUrl(const std::string&, const std::map<std::string, std::string>& query) {
    // The queue is capped at kMaxLinkRequestIds across all links, and the path argument is never
    // read. With no open session the ids stay queued.
    for (std::string& id : requestIdsFromLink(query)) {
        if (m_pendingRequestIds.size() >= kMaxLinkRequestIds) {
            engine::GELog("app requests: too many requests wait for deletion; the link's others are dropped");
            break;
        }
        m_pendingRequestIds.push_back(std::move(id));
    }
    if (facebookConnectIsSessionOpen()) {
        deletePendingRequests();
    }
}

void TWLFacebookAppRequestManager::refreshFriendCount() {
    // The count arrives in onFriendsLoaded.
    facebookConnectSetDelegate(this);
    facebookConnectRequestMyFriends();
}

bool TWLFacebookAppRequestManager::onHttpResponse(VRKHttpRequest* request) {
    // Only the friend-ids answer moves a flow on. For a send, the target is looked up again
    // because the refresh may have replaced the user objects. For asking lives, the dialog is
    // tried again with the refreshed list; any other mode ignores the answer.
    if (request == nullptr || request->getRequestName() != TWLSocialManager::kFriendIdsPath) {
        return true;
    }
    if (m_mode == kModeSendLife) {
        TWLSocialUser* target = findTarget();
        if (target == nullptr || target->getLoginData() == nullptr) {
            engine::GELog("app requests: the friend has no social-network id; no life request");
            tellDelegate(false);
        } else {
            openSendDialog(target);
        }
    } else if (m_mode == kModeAskLives) {
        openAskDialog();
    }
    return true;
}

// Skips the first kKeptAppRequests entries of apprequests.data and returns the ids of the rest.
// Example: 13 pending requests give the ids of entries 10, 11 and 12. An entry whose id is not a
// string or number, or fails isValidId, is logged and not deleted.
std::vector<std::string> TWLFacebookAppRequestManager::excessAppRequestIds(const std::string& response) {
    std::vector<std::string> ids;
    JsonDocument document = JsonDocument::parse(response.c_str());
    JsonHandle* data = jsonChildNamed(jsonChildNamed(document.get(), "apprequests"), "data");
    if (jsonNodeKind(data) != kJsonArray) {
        return ids;
    }
    const int count = jsonChildCount(data);
    for (int i = static_cast<int>(kKeptAppRequests); i < count; ++i) {
        JsonHandle* id = jsonChildNamed(jsonChildAt(data, i), "id");
        const int kind = jsonNodeKind(id);
        const std::string text = (kind == kJsonString || kind == kJsonNumber) ? jsonNodeText(id) : "";
        if (SocialNetworkData::isValidId(text)) {
            ids.push_back(text);
        } else {
            engine::GELog("app requests: a pending request without a usable id is left alone");
        }
    }
    return ids;
}

std::vector<std::string> TWLFacebookAppRequestManager::invitableFriendIds(const std::string& response) {
    std::vector<std::string> ids;
    JsonDocument document = JsonDocument::parse(response.c_str());
    JsonHandle* data = jsonChildNamed(document.get(), "data");
    if (jsonNodeKind(data) != kJsonArray) {
        return ids;
    }
    const int count = jsonChildCount(data);
    for (int i = 0; i < count; ++i) {
        JsonHandle* person = jsonChildAt(data, i);
        // A friend counts only as an object without an "installed" field, with a valid id and a
        // devices array. The id is pushed once per device whose hardware is "iPhone", so a friend
        // with two iPhones appears twice.
        if (jsonNodeKind(person) != kJsonObject || jsonChildNamed(person, "installed") != nullptr) {
            continue;
        }
        JsonHandle* idNode = jsonChildNamed(person, "id");
        const std::string id = jsonNodeKind(idNode) == kJsonString || jsonNodeKind(idNode) == kJsonNumber
                                   ? jsonNodeText(idNode)
                                   : "";
        JsonHandle* devices = jsonChildNamed(person, "devices");
        if (!SocialNetworkData::isValidId(id) || jsonNodeKind(devices) != kJsonArray) {
            continue;
        }
        const int deviceCount = jsonChildCount(devices);
        for (int d = 0; d < deviceCount; ++d) {
            JsonHandle* hardware = jsonChildNamed(jsonChildAt(devices, d), "hardware");
            if (jsonNodeKind(hardware) == kJsonString && std::string(jsonNodeText(hardware)) == "iPhone") {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

void TWLFacebookAppRequestManager::onGraphRequestLoaded(bool ok, const std::string& response,
                                                        const std::string& graphPath, const std::string& fields) {
    // Answers are recognised by both graph path and fields, so one callback serves the trimming
    // and the devices requests.
    if (ok && graphPath == kAppRequestsPath && fields == kAppRequestsFields) {
        for (const std::string& id : excessAppRequestIds(response)) {
            deleteAppRequest(id);
        }
    }
    if (ok && graphPath == kFriendDevicesPath && fields == kFriendDevicesFields) {
        TWLiOSNonPlayerFBLoginDataContainer* container = TWLiOSNonPlayerFBLoginDataContainer::getInstance();
        // Any successful devices answer clears the container first, so an empty answer leaves no
        // invitable friends, and the invite dialog then opens with an empty recipient list.
        container->clear();
        if (!response.empty()) {
            for (const std::string& id : invitableFriendIds(response)) {
                auto loginData = std::make_unique<VRKFacebookLoginData>();
                loginData->setSocialUserId(id);
                container->pushBack(std::move(loginData));
            }
        }
    }
    // While inviting, any successful graph answer opens the invite dialog; after inviteFriends
    // this is the devices answer.
    if (m_mode == kModeInvite && ok) {
        openInviteDialog();
    }
}

void TWLFacebookAppRequestManager::onFriendsLoaded(int count) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    const int stored = store->getIntegerForKey(kNumOfFriendsKey, 0);
    // A stored 0 means no count was seen yet, so only a changed count that is not 0 asks for a
    // friend sync; the new count is stored either way. Example: stored 12 and loaded 13 trigger a
    // sync and store 13.
    if (stored != 0 && stored != count) {
        social()->requestSyncSocialFriends();
    }
    store->setIntegerForKey(kNumOfFriendsKey, count);
    store->flush();
}

void TWLFacebookAppRequestManager::onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) {
    // Any end of a dialog lets the next send start, a cancelled one too.
    const bool wasSending = m_sendBusy;
    m_sendBusy = false;
    if (completed) {
        if (m_mode == kModeAskLives || m_mode == kModeInvite) {
            engine::GEMessageBox(kSentMessage, "");
        } else if (m_mode == kModeSendLife && wasSending) {
            const auto request = params.find("request");
            const std::string requestId = request == params.end() ? std::string() : request->second;
            TWLSocialUser* target = findTarget();
            TWLSocialUser* me = social()->getMe();
            if (target != nullptr && me != nullptr) {
                target->requestSendLife(me->getMemberSeq(), target->getMemberSeq(), requestId, onlyListener(this));
            } else {
                engine::GELog("app requests: the friend is gone; the life is not sent");
            }
        }
    }
    // The delegate hears the dialog's result, not the result of the game-server send.
    tellDelegate(completed);
}

void TWLFacebookAppRequestManager::tellDelegate(bool completed) {
    // The slot is cleared before the call, so a delegate that starts a new flow from
    // onAppRequestFinished keeps the slot it sets there.
    TWLFacebookAppRequestDelegate* told = delegate;
    delegate = nullptr;
    if (told != nullptr) {
        told->onAppRequestFinished(completed);
    }
}

}  // namespace VRKLibrary
