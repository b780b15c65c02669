#include "game/account/TWLFacebookAppRequestManager.h"

#include "engine/platform/GELog.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/TWLFacebookAppRequestDelegate.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"

TWLFacebookAppRequestDelegate::~TWLFacebookAppRequestDelegate() {
    TWLFacebookAppRequestManager* manager = TWLFacebookAppRequestManager::getInstance();
    if (manager->getDelegate() == this) {
        manager->setDelegate(nullptr);
    }
}

TWLFacebookAppRequestManager* TWLFacebookAppRequestManager::getInstance() {
    static TWLFacebookAppRequestManager* instance = new TWLFacebookAppRequestManager();
    return instance;
}

void TWLFacebookAppRequestManager::handleOpenUrl(const std::string& path,
                                                 const std::map<std::string, std::string>& query) {
    m_openedURLs.push_back({path, query});
}

int TWLFacebookAppRequestManager::sendLifeTo(VRKLibrary::TWLSocialUser* friendUser) {
    if (m_sendingLife || friendUser == nullptr) {
        return 0;
    }
    VRKLibrary::VRKSocialLoginData* login = friendUser->getLoginData();
    const std::string socialId = login != nullptr ? login->getSocialId() : std::string();
    if (socialId.empty()) {
        // Without an id the dialog would let the player pick anyone, and the
        // life sent could not be matched to this friend.
        engine::GELog("a life cannot be sent to member %d: no social-network id", friendUser->getMemberSeq());
        return 0;
    }
    m_sendingLife = true;
    m_lifeReceiverSeq = friendUser->getMemberSeq();
    const std::vector<std::string> to{socialId};
    openRequestDialog(Dialog::SendLife, kSendLifeMessage, kSendLifeTitle, &to);
    return 1;
}

void TWLFacebookAppRequestManager::inviteFriends() {
    openRequestDialog(Dialog::Invite, kInviteMessage, kInviteTitle, nullptr);
}

void TWLFacebookAppRequestManager::inviteNonPlayingFriends() {
    openRequestDialog(Dialog::Invite, kInviteMessage, kInviteTitle, nullptr);
}

void TWLFacebookAppRequestManager::reset() {
    m_dialog = Dialog::None;
    m_sendingLife = false;
    m_lifeReceiverSeq = 0;
    m_pDelegate = nullptr;
}

void TWLFacebookAppRequestManager::openRequestDialog(Dialog dialog, const std::string& message,
                                                     const std::string& title,
                                                     const std::vector<std::string>* userIds) {
    m_dialog = dialog;
    VRKLibrary::facebookConnectSetDelegate(this);
    VRKLibrary::facebookConnectRequestAppRequest(message, title, userIds);
}

void TWLFacebookAppRequestManager::onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) {
    const auto request = params.find("request");
    const bool sent = completed && request != params.end() && !request->second.empty();
    const Dialog dialog = m_dialog;
    m_dialog = Dialog::None;
    if (dialog == Dialog::SendLife) {
        m_sendingLife = false;
        VRKLibrary::TWLSocialManager* social = VRKLibrary::TWLSocialManager::getInstance();
        VRKLibrary::TWLSocialUser* me = social->getMe();
        VRKLibrary::TWLSocialUser* receiver = social->findUserByMemberSeq(m_lifeReceiverSeq);
        if (sent && me != nullptr && receiver != nullptr) {
            receiver->requestSendLife(me->getMemberSeq(), receiver->getMemberSeq(), request->second, nullptr);
        }
    } else if (sent) {
        engine::GELog("Request Sent");
    }
    TWLFacebookAppRequestDelegate* delegate = m_pDelegate;
    m_pDelegate = nullptr;
    if (delegate != nullptr) {
        delegate->onAppRequestFinished(sent ? 1 : 0);
    }
}
