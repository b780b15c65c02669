/*
 * Runs the other edition's start-up as a chain of callbacks. start reports steps 0 and 1 and
 * begins the notice check. A clear check starts the downloads, and their end asks the login data
 * for the user's info. That info hands the login data to the social manager, which makes the
 * player. The init-member response then sends the server-data requests, and once all five done
 * flags are true the delegate hears result 7. A failed response reports 8, and a blocked notice
 * reports 6 and stops the chain.
 */
#include "game/screens/HNLLoadingDataConnect.h"

#include <utility>

#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/account/VRKMessengerLoginData.h"
#include "game/net/TWLFileDownloadManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/net/VRKHttpRequest.h"
#include "game/screens/DataConnectSupport.h"
#include "game/screens/HNLLoadingDataConnectDelegate.h"

namespace VRKLibrary {

namespace {

// The friends who play, whose ids the friend request carries; none for a
// login data without such a list.
bool hasGameFriends(const VRKSocialLoginData* loginData) {
    // The cast makes any login data that is not the messenger kind count as having no game
    // friends, so no friend request is sent for it.
    const auto* messenger = dynamic_cast<const VRKMessengerLoginData*>(loginData);
    return messenger != nullptr && messenger->getGameFriends() != nullptr && !messenger->getGameFriends()->empty();
}

}  // namespace

HNLLoadingDataConnect::HNLLoadingDataConnect() = default;

HNLLoadingDataConnect::~HNLLoadingDataConnect() {
    dataconnect::forgetConnect(this, this);
    // After createMe, m_loginData points at data the social manager owns, so the listener is
    // cleared only when the check finds it still alive; the second value tells it whether this
    // connect still owns the data.
    if (dataconnect::isLoginDataAlive(m_loginData, m_unclaimedLoginData != nullptr)) {
        m_loginData->setListener(nullptr);
    }
}

void HNLLoadingDataConnect::start(std::unique_ptr<VRKSocialLoginData> loginData, HNLLoadingDataConnectDelegate* delegate,
                                  int) {
    // Ownership stays here until onSocialUserInfo moves it on; m_loginData keeps the raw pointer
    // for the whole connect.
    m_unclaimedLoginData = std::move(loginData);
    m_loginData = m_unclaimedLoginData.get();
    m_delegate = delegate;
    // A null login data still lets the notice check and downloads run; the chain fails later, in
    // onFileDownloadFinished.
    if (m_loginData != nullptr) {
        m_loginData->setListener(this);
    }
    // The delegate hears step 0 and then step 1 before the notice manager is started.
    setResult(kStepStarted);
    setResult(kStepNotices);
    TWLNoticeServerManager::getInstance()->start(this);
}

void HNLLoadingDataConnect::onNoticeCheckFinished(bool blocked) {
    // A blocked check reports result 6 and starts no downloads; the screen then waits for the
    // notice popup.
    if (blocked) {
        setResult(kResultServerState);
        return;
    }
    setResult(kStepDownloads);
    TWLFileDownloadManager::getInstance()->start(this);
}

void HNLLoadingDataConnect::onFileDownloadFinished() {
    setResult(kStepUserInfo);
    // Step 3 is reported before this check, so a null login data shows as step 3 followed by
    // result 8.
    if (m_loginData == nullptr) {
        setResult(kResultFailed);
        return;
    }
    m_loginData->requestUserInfo();
}

void HNLLoadingDataConnect::onSocialUserInfo(int result) {
    // A second user-info callback finds the data already moved and fails, so createMe is never
    // handed a null pointer.
    if (result == 1 || !m_unclaimedLoginData) {
        setResult(kResultFailed);
        return;
    }
    setResult(kStepRecord);
    // Old pending requests are dropped and local mode is switched off before the player is made
    // from the login data.
    dataconnect::social()->clearPendingRequests();
    dataconnect::social()->setLocalMode(false);
    // After the move m_unclaimedLoginData is null, while m_loginData still points at the same
    // object.
    dataconnect::social()->createMe(std::move(m_unclaimedLoginData), dataconnect::only(this));
}

bool HNLLoadingDataConnect::onHttpResponse(VRKHttpRequest* request) {
    // Responses are told apart by request name; one pass handles every path this connect asked
    // for.
    const std::string path = request->getRequestName();
    const bool succeeded = request->getResponseCode() == VRKHttpGameServerRequest::kSuccessCode;
    // The init-member response gates the rest: only when it succeeds are the server-data requests
    // sent.
    if (path == TWLSocialUser::kInitMemberPath) {
        if (!succeeded) {
            setResult(kResultFailed);
            return true;
        }
        setResult(kStepServerData);
        requestServerData();
    } else {
        // done points at the flag for the path that answered; a path this connect does not track
        // is ignored and reports nothing.
        bool* done = nullptr;
        if (path == TWLTimeManager::kServerTimePath) {
            done = &m_timeDone;
        } else if (path == TWLSocialManager::kFriendInfoPath) {
            done = &m_friendsDone;
        } else if (path == TWLStuffCatalogue::kStuffListPath) {
            done = &m_stuffDone;
        } else if (dataconnect::isCashItemListPath(path)) {
            done = &m_cashDone;
        } else if (path == TWLSocialUser::kInventoryPath) {
            done = &m_inventoryDone;
        }
        if (done == nullptr) {
            return true;
        }
        if (!succeeded) {
            setResult(kResultFailed);
            return true;
        }
        *done = true;
    }
    // This is checked after every tracked response and also right after requestServerData, because
    // that call can already set some flags. With stuff and cash preset true, the result waits only
    // on the time, friends and inventory answers.
    if (m_timeDone && m_friendsDone && m_stuffDone && m_cashDone && m_inventoryDone) {
        setResult(kResultDone);
    }
    return true;
}

void HNLLoadingDataConnect::requestServerData() {
    // Every flag is cleared before the requests go out, so a true left over from an earlier pass
    // cannot count towards done.
    m_timeDone = false;
    m_friendsDone = false;
    m_stuffDone = false;
    m_cashDone = false;
    m_inventoryDone = false;
    TWLTimeManager::getInstance()->requestServerTime(dataconnect::only(this));
    requestFriends();
    // This edition asks for neither shop list here.
    m_stuffDone = true;
    m_cashDone = true;
    // Without a player no inventory request is sent.
    if (TWLSocialUser* me = dataconnect::social()->getMe()) {
        me->requestInventory(dataconnect::only(this));
    }
}

void HNLLoadingDataConnect::requestFriends() {
    TWLSocialUser* me = dataconnect::social()->getMe();
    // With no player, or no friends who play, the friend step counts as done without a request.
    if (me == nullptr || !hasGameFriends(me->getLoginData())) {
        m_friendsDone = true;
        return;
    }
    // A refused friend request also counts as done, so completion does not wait for an answer that
    // will never come.
    if (!dataconnect::social()->refreshFriends(1, dataconnect::only(this))) {
        m_friendsDone = true;
    }
}

void HNLLoadingDataConnect::setResult(int number) {
    // m_state keeps the latest step or result number for getState.
    m_state = number;
    // The results come after the steps.
    dataconnect::report(m_delegate, number, number >= kResultServerState);
}

}  // namespace VRKLibrary
