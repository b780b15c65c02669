/*
 * Drives a guest's move to a social-network account as a chain of steps, each reported through
 * setState to the delegate. start logs in, and onSocialLogin then sends the migration check.
 * onMigrationCheckAnswer either sends the move at once, or stops at the conflict state until
 * requestMigration is called with useServerAccount set. onMigrationAnswer stores the kept account
 * as the local record. Stopping at any step logs the social login out, and after detachDelegate,
 * login results and server answers are ignored.
 */
#include "game/account/TWLGuestMigrationDataConnect.h"

#include "engine/core/GEDictionary.h"
#include "engine/platform/GELog.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLGuestMigrationDataConnectDelegate.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/net/VRKHttpRequest.h"

namespace VRKLibrary {

namespace {

// Each request sent here reports only to this object.
std::unique_ptr<VRKHttpListenerList> onlyListener(VRKHttpResponseInterface* listener) {
    auto list = std::make_unique<VRKHttpListenerList>();
    list->push_back(listener);
    return list;
}

TWLSocialUser* me() {
    return TWLSocialManager::getInstance()->getMe();
}

// Exp 0 with exactly the new-guest coins and gems marks a guest who has played nothing; a single
// coin more counts as progress.
bool isUntouchedGuest(const TWLSocialUser* user) {
    return user->getExp() == 0 && user->getCoins() == TWLGuestMigrationDataConnect::kNewGuestCoins &&
           user->getGems() == TWLGuestMigrationDataConnect::kNewGuestGems;
}

}  // namespace

TWLGuestMigrationDataConnect::TWLGuestMigrationDataConnect() = default;

TWLGuestMigrationDataConnect::~TWLGuestMigrationDataConnect() = default;

void TWLGuestMigrationDataConnect::start(TWLGuestMigrationDataConnectDelegate* delegate) {
    m_pDelegate = delegate;
    // The later steps accept only this target and stop the flow for any other.
    m_targetLoginType = VRKSocialLoginData::kLoginTypeFacebook;
    setState(kStateLogin);
    // Any previous login data is released here. The new data is marked as the player's own
    // account.
    m_socialLoginData = std::make_unique<VRKFacebookLoginData>();
    m_socialLoginData->setOwnAccount(true);
    m_socialLoginData->setListener(this);
    m_socialLoginData->login();
}

void TWLGuestMigrationDataConnect::onSocialLogin(int result) {
    if (m_detached) {
        return;
    }
    if (result == kLoginDone) {
        requestMigrationCheck();
        return;
    }
    // A refusal shows the disabled-setting notice unless screen changes are locked, then runs the
    // screens. Every result except done ends in the stopped state.
    if (result == kLoginRefused) {
        TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
        if (!screens->isLocked()) {
            screens->pushTarget(ScreenId::kSettingDisabledNotice);
        }
        screens->runTargets(false);
    }
    setState(kStateStopped);
}

void TWLGuestMigrationDataConnect::requestMigrationCheck() {
    TWLSocialUser* player = me();
    // The check is only for a guest player. A player who is not a guest, no player, or no login
    // data stops the flow.
    if (player == nullptr || player->getLoginType() != VRKSocialLoginData::kLoginTypeGuest ||
        m_targetLoginType != VRKSocialLoginData::kLoginTypeFacebook || !m_socialLoginData) {
        setState(kStateStopped);
        return;
    }
    setState(kStateCheck);
    // The answer comes back through onHttpResponse, matched by its request path.
    player->requestMigrationCheck(m_socialLoginData->getSocialUserId(), kSocialTypeFacebook, onlyListener(this));
}

void TWLGuestMigrationDataConnect::requestMigration() {
    TWLSocialUser* player = me();
    if (player == nullptr || m_targetLoginType != VRKSocialLoginData::kLoginTypeFacebook || !m_socialLoginData) {
        setState(kStateStopped);
        return;
    }
    int memberSeq = player->getMemberSeq();
    // By default the guest's account is kept and the social account's game account is retired, or
    // 0 when there is none. For example, guest 101 and server 202 give memberSeq 101 and disable
    // 202.
    int disableMemberSeq = m_serverUser ? m_serverUser->getMemberSeq() : 0;
    // Keeping the server account swaps the two, giving memberSeq 202 and disable 101. This needs
    // the server account read from the check answer.
    if (useServerAccount) {
        if (!m_serverUser) {
            setState(kStateStopped);
            return;
        }
        memberSeq = m_serverUser->getMemberSeq();
        disableMemberSeq = player->getMemberSeq();
    }
    setState(kStateMigration);
    player->requestMigrationToFacebook(memberSeq, disableMemberSeq, m_socialLoginData->getAccessToken(),
                                       m_socialLoginData->getSocialUserId(), onlyListener(this));
}

void TWLGuestMigrationDataConnect::setState(int state) {
    m_state = state;
    // A stop from any step also logs out of the social network, so a later start logs in afresh.
    if (state == kStateStopped && m_socialLoginData) {
        m_socialLoginData->logout();
    }
    if (m_pDelegate != nullptr) {
        m_pDelegate->onMigrationState(state);
    }
}

bool TWLGuestMigrationDataConnect::onHttpResponse(VRKHttpRequest* request) {
    // Answers that arrive after detachDelegate are dropped. Every case returns true.
    if (request == nullptr || m_detached) {
        return true;
    }
    const std::string path = request->getRequestName();
    if (path == TWLSocialUser::kMigrationCheckPath) {
        onMigrationCheckAnswer(request);
    } else if (path == TWLSocialUser::kMigrationToFacebookPath) {
        onMigrationAnswer(request);
    }
    return true;
}

void TWLGuestMigrationDataConnect::onMigrationCheckAnswer(VRKHttpRequest* request) {
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        setState(kStateStopped);
        return;
    }
    auto* data = dynamic_cast<engine::GEDictionary*>(request->getResponseData());
    // No memberSeq in the answer means the social account has no game account yet, so the guest's
    // own account moves without asking.
    if (data == nullptr || data->objectForKey("memberSeq") == nullptr) {
        useServerAccount = false;
        requestMigration();
        return;
    }
    m_serverUser = std::make_unique<TWLSocialUser>();
    m_serverUser->readRecord(data);
    TWLSocialUser* player = me();
    // Both accounts exist here. An untouched guest has nothing to lose, so the server account is
    // kept without asking.
    if (player != nullptr && isUntouchedGuest(player)) {
        useServerAccount = true;
        requestMigration();
        return;
    }
    // Otherwise the flow goes no further until requestMigration is called with useServerAccount
    // set.
    m_state = kStateConflict;
    if (m_pDelegate != nullptr) {
        m_pDelegate->onMigrationState(kStateConflict);
    }
}

void TWLGuestMigrationDataConnect::onMigrationAnswer(VRKHttpRequest* request) {
    if (request->getResponseCode() != VRKHttpGameServerRequest::kSuccessCode) {
        setState(kStateStopped);
        return;
    }
    // The kept account is the one requestMigration sent as memberSeq.
    const TWLSocialUser* kept = useServerAccount ? m_serverUser.get() : me();
    if (kept == nullptr) {
        engine::GELog("guest migration: the kept account is gone");
        setState(kStateStopped);
        return;
    }
    // Level and scores are stored as decimal text; level 7 is stored as "7".
    saveMyLocalUserInfo(std::to_string(kept->getLevel()), kept->getNickName(),
                        std::to_string(kept->getAllTimeHighScore()), kept->getPicture(),
                        std::to_string(kept->getCurrentScore()));
    m_state = kStateDone;
    if (m_pDelegate != nullptr) {
        m_pDelegate->onMigrationState(kStateDone);
    }
}

}  // namespace VRKLibrary
