/*
 * Drives the start-up connect as a chain of callbacks. start runs the notice check, and its end
 * starts the downloads. The end of the downloads picks an offline, guest or social login, and each
 * login ends in createMe, whose user-info answer arrives in onHttpResponse. A good record then
 * sends five server requests, counted in m_pendingRequests, and the last answer reports
 * kResultDone. setResult keeps each step or result and hands it to the delegate, with numbers from
 * 4 up flagged as final.
 */
#include "game/screens/TWLLoadingDataConnect.h"

#include <utility>

#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "engine/platform/GEMessageBox.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/TWLFileDownloadManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/net/VRKHttpRequest.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/DataConnectSupport.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace VRKLibrary {

TWLLoadingDataConnect::TWLLoadingDataConnect() = default;

TWLLoadingDataConnect::~TWLLoadingDataConnect() {
    dataconnect::forgetConnect(this, this);
    // m_socialLoginData is not owned once createMe has taken it, so it is only touched while it is
    // still held here or while isLoginDataAlive vouches for it.
    if (dataconnect::isLoginDataAlive(m_socialLoginData, m_unclaimedSocialLoginData != nullptr)) {
        if (m_offlineChosen) {
            m_socialLoginData->logout();
        }
        m_socialLoginData->setListener(nullptr);
    }
    // Every path marks the social manager not ready while the flow runs, and readiness comes back
    // only when the connect goes.
    dataconnect::social()->setReady(true);
}

void TWLLoadingDataConnect::start(TWLLoadingDataConnectDelegate* delegate, bool fromTitle) {
    // HTTP processing stays stopped until a login restarts it; in this file only loginOffline
    // calls startProcessing.
    TWLHttpRequestManager::getInstance()->stopProcessing();
    dataconnect::social()->setReady(false);
    m_fromTitle = fromTitle;
    m_delegate = delegate;
    TWLNoticeServerManager::getInstance()->start(this);
}

void TWLLoadingDataConnect::onNoticeCheckFinished(bool blocked) {
    // A blocking notice ends the flow with result 4 before any download starts.
    if (blocked) {
        setResult(kResultServerState);
        return;
    }
    TWLFileDownloadManager::getInstance()->start(this);
}

void TWLLoadingDataConnect::onFileDownloadFinished() {
    if (!GameSettings::getInstance()->isSet(GameSettings::kGameServerUrlName)) {
        engine::GELog("no %s is set: the game plays against the offline server", GameSettings::kGameServerUrlName);
        if (!m_fromTitle) {
            // The player pressed a log-in and would meet the same lobby again without a word.
            engine::GEMessageBox(kNoServerMessage, kNoServerTitle);
        }
        // The offline player's record then ends the flow with kResultFailed in onHttpResponse.
        continueOffline(m_delegate);
        return;
    }
    // True once the player has ever logged in through the social network here.
    const bool socialPlayer = engine::GEUserDefault::sharedUserDefault()->getBoolForKey(kAlreadyLoginUserKey, false);
    // From the lobby, a returning player always gets a social login even with a closed session,
    // because the session check applies only when m_fromTitle is true.
    if (!socialPlayer) {
        startGuestLogin();
    } else if (m_fromTitle && !VRKFacebookLoginData::isSessionOpen()) {
        continueOffline(m_delegate);
    } else {
        startSocialLogin();
    }
}

void TWLLoadingDataConnect::continueOffline(TWLLoadingDataConnectDelegate* delegate) {
    dataconnect::social()->setReady(false);
    // Recorded for the destructor, which then logs out any social login that was left behind.
    m_offlineChosen = true;
    m_delegate = delegate;
    loginOffline();
}

void TWLLoadingDataConnect::startOffline(TWLLoadingDataConnectDelegate* delegate) {
    m_delegate = delegate;
    continueOffline(delegate);
}

void TWLLoadingDataConnect::loginOffline() {
    TWLHttpRequestManager::getInstance()->startProcessing();
    auto loginData = std::make_unique<VRKOfflineLoginData>();
    loginData->setOwnAccount(true);
    loginData->setUserName(VRKDeviceInfoManager::getInstance()->getVendorIdentifier().c_str());
    loginData->login();
    // The login data moves into the social manager here, and the record's answer comes back to
    // onHttpResponse.
    dataconnect::social()->createMe(std::move(loginData), dataconnect::only(this));
}

void TWLLoadingDataConnect::startGuestLogin() {
    dataconnect::social()->setReady(false);
    auto loginData = std::make_unique<VRKGuestLoginData>();
    loginData->setOwnAccount(true);
    loginData->setUserName(VRKDeviceInfoManager::getInstance()->getVendorIdentifier().c_str());
    loginData->login();
    // A guest's friends come from the server (dummy friends).
    dataconnect::social()->setLocalMode(false);
    dataconnect::social()->createMe(std::move(loginData), dataconnect::only(this));
}

void TWLLoadingDataConnect::startSocialLogin() {
    dataconnect::social()->setReady(false);
    TWLSimpleRestoreManager::getInstance()->armPendingCheck();
    // Step 1 is reported before the login starts, so the delegate hears it even when the answer
    // comes back at once.
    setResult(kStepSocialLogin);
    m_unclaimedSocialLoginData = std::make_unique<VRKFacebookLoginData>();
    // The raw pointer stays valid to read after the unique_ptr is moved into createMe, which lets
    // the destructor still detach from the login data.
    m_socialLoginData = m_unclaimedSocialLoginData.get();
    m_socialLoginData->setOwnAccount(true);
    m_socialLoginData->setListener(this);
    m_socialLoginData->login();
}

void TWLLoadingDataConnect::onSocialLogin(int result) {
    if (result == kLoginDone) {
        if (!m_unclaimedSocialLoginData) {
            return;  // the player was made from it already
        }
        dataconnect::social()->clearPendingRequests();
        setResult(kStepRecord);
        dataconnect::social()->setLocalMode(false);
        dataconnect::social()->createMe(std::move(m_unclaimedSocialLoginData), dataconnect::only(this));
        return;
    }
    // A refused login shows the settings notice unless the screen manager is locked and runs the
    // screens either way. Then, like every other result that is not done, it falls through to the
    // offline login.
    if (result == kLoginRefused) {
        TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
        if (!screens->isLocked()) {
            screens->pushTarget(ScreenId::kSettingDisabledNotice);
        }
        screens->runTargets(false);
    }
    loginOffline();
}

bool TWLLoadingDataConnect::onHttpResponse(VRKHttpRequest* request) {
    const std::string path = request->getRequestName();
    const bool succeeded = request->getResponseCode() == VRKHttpGameServerRequest::kSuccessCode;
    // The user-info answer is where each login path ends.
    if (path == TWLSocialUser::kDefaultUserInfoPath || path == TWLSocialUser::kGuestUserInfoPath) {
        TWLSocialUser* me = dataconnect::social()->getMe();
        // Offline play always ends here, once the fake server has answered.
        if (!succeeded || me == nullptr || me->isOfflineUser()) {
            setResult(kResultFailed);
            return true;
        }
        setResult(kStepServerData);
        requestServerData();
        return true;
    }
    // This branch covers the five server-data paths: each success counts down by one, and any
    // failure reports kResultFailed at once. Answers on other paths are ignored.
    if (path == TWLSocialManager::kFriendListPath || path == TWLStuffCatalogue::kStuffListPath ||
        dataconnect::isCashItemListPath(path) || path == TWLTimeManager::kServerTimePath ||
        path == TWLSocialUser::kInventoryPath) {
        if (succeeded) {
            onRequestDone();
        } else {
            setResult(kResultFailed);
        }
    }
    return true;
}

void TWLLoadingDataConnect::requestServerData() {
    // Each request is counted before it is sent, so an answer that arrives during the send finds
    // its own count.
    ++m_pendingRequests;
    TWLTimeManager::getInstance()->requestServerTime(dataconnect::only(this));
    ++m_pendingRequests;
    // Nothing sent (a friend list already awaited): counted as answered.
    if (!dataconnect::social()->refreshFriends(1, dataconnect::only(this))) {
        onRequestDone();
    }
    TWLStuffCatalogue* catalogue = dataconnect::social()->getStuffCatalogue();
    ++m_pendingRequests;
    // Without a catalogue yet, the static senders ask for both shop lists.
    if (catalogue != nullptr) {
        catalogue->requestStuffList(dataconnect::only(this));
    } else {
        TWLStuffCatalogue::sendStuffListRequest(dataconnect::only(this));
    }
    ++m_pendingRequests;
    if (catalogue != nullptr) {
        catalogue->requestCashItemList(dataconnect::only(this));
    } else {
        TWLStuffCatalogue::sendCashItemListRequest(dataconnect::only(this));
    }
    TWLSocialUser* me = dataconnect::social()->getMe();
    ++m_pendingRequests;
    me->requestInventory(dataconnect::only(this));
    // Social-network players also fetch friend devices and app requests. These are not counted and
    // do not hold back the result.
    if (me->getLoginType() == VRKSocialLoginData::kLoginTypeFacebook) {
        TWLFacebookAppRequestManager* requests = TWLFacebookAppRequestManager::getInstance();
        requests->requestFriendDevices();
        requests->deletePendingRequests();
        requests->requestAppRequests();
    }
}

void TWLLoadingDataConnect::onRequestDone() {
    // With five requests counted, the answers take the count 5, 4, 3, 2, 1, 0, and only the last
    // one reports kResultDone.
    --m_pendingRequests;
    engine::GELogDebug(kReqRetainCountLog, m_pendingRequests);
    if (m_pendingRequests == 0) {
        setResult(kResultDone);
    }
}

void TWLLoadingDataConnect::setResult(int number) {
    // m_state keeps the last reported number.
    m_state = number;
    // The results come after the steps.
    dataconnect::report(m_delegate, number, number >= kResultServerState);
}

}  // namespace VRKLibrary
