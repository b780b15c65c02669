/*
 * Carries one mail's send-back from the press to the server. startFor stores a new send-back in
 * the mail under kMailKey and gives up its creation reference, so the mail's entry holds it. start
 * then either opens the request dialog or first asks for the sender's friend ids, whose answer
 * opens it. When the dialog completes with a request id, the send-back sends a life to the sender
 * and takes the mail's life through TWLMailBoxCell::takeLife. Whether a send-back is on its way is
 * read from its pending request and the dialog, so a new one can replace one that has ended.
 */
#include "game/screens/TWLMailSendBack.h"

#include <memory>
#include <vector>

#include "engine/core/GEDictionary.h"
#include "engine/platform/GELog.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/net/VRKHttpRequest.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLMailBoxCell.h"

using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKSocialLoginData;

TWLMailSendBack::TWLMailSendBack(engine::GEDictionary* mail, std::int32_t senderSeq)
    : m_mail(mail), m_senderSeq(senderSeq) {}

TWLMailSendBack* TWLMailSendBack::of(engine::GEDictionary* mail) {
    // Any other kind of object under the key gives null.
    return mail != nullptr ? dynamic_cast<TWLMailSendBack*>(mail->objectForKey(kMailKey)) : nullptr;
}

void TWLMailSendBack::startFor(engine::GEDictionary* mail, std::int32_t senderSeq) {
    // A send-back that is still waiting blocks a second one; one that has ended is overwritten by
    // setObject.
    if (mail == nullptr || isOnItsWayFor(mail)) {
        return;
    }
    auto* sendBack = new TWLMailSendBack(mail, senderSeq);
    mail->setObject(sendBack, kMailKey);
    // The mail's entry holds it from here, and this release gives up the reference new gave.
    sendBack->release();
    // It starts only after being stored, so isOnItsWayFor already finds it while start runs.
    sendBack->start();
}

bool TWLMailSendBack::isOnItsWayFor(engine::GEDictionary* mail) {
    const TWLMailSendBack* sendBack = of(mail);
    return sendBack != nullptr && sendBack->isOnItsWay();
}

TWLSocialUser* TWLMailSendBack::sender() const {
    return TWLSocialManager::getInstance()->findUserByMemberSeq(m_senderSeq);
}

void TWLMailSendBack::start() {
    TWLSocialUser* friendUser = sender();
    // A sender who left the friend list ends the send-back with nothing sent.
    if (friendUser == nullptr) {
        return;
    }
    if (friendUser->getLoginData() != nullptr) {
        openDialog();
        return;
    }
    auto listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    VRKLibrary::responseListenerListPushBack(listeners.get(), this);
    // A declined request drops the list with the unique pointer.
    TWLSocialManager::getInstance()->requestSocialFriendIdsOnce(std::move(listeners));
}

bool TWLMailSendBack::isOnItsWay() const {
    return isAwaitingAnswer() || VRKLibrary::facebookConnectIsAnswerOwedTo(this);
}

void TWLMailSendBack::openDialog() {
    // Only a social-network player can open the dialog.
    if (rankpanel::playerLoginType() != VRKSocialLoginData::kLoginTypeFacebook) {
        return;
    }
    TWLSocialUser* friendUser = sender();
    if (friendUser == nullptr || friendUser->getLoginType() != VRKSocialLoginData::kLoginTypeFacebook) {
        // Nobody to address the dialog to.
        return;
    }
    // The cast rests on the friend's login type, checked just above.
    const auto* login = static_cast<const VRKLibrary::VRKFacebookLoginData*>(friendUser->getLoginData());
    const std::vector<std::string> recipients{login->getSocialUserId()};
    // The delegate is set before the request, so the dialog's completion comes back to
    // onDialogCompleted.
    VRKLibrary::facebookConnectSetDelegate(this);
    if (!VRKLibrary::facebookConnectRequestAppRequest(TWLMailBoxCell::kSendBackMessage, TWLMailBoxCell::kSendBackTitle,
                                                      &recipients)) {
        engine::GELog("mailbox: the social network cannot open the dialog; the life waits for another press");
    }
}

bool TWLMailSendBack::onHttpResponse(VRKLibrary::VRKHttpRequest* request) {
    // Only the friend-ids answer opens the dialog; the send-life and accept answers this also
    // listens for do nothing here.
    if (request != nullptr && request->getRequestName() == TWLSocialManager::kFriendIdsPath) {
        openDialog();
    }
    return true;
}

void TWLMailSendBack::onDialogCompleted(bool completed, const std::map<std::string, std::string>& params) {
    if (TWLMailBoxCell::isLifeTaken(m_mail)) {
        // This mail's life was taken already: nothing goes to the server again.
        return;
    }
    const auto request = params.find("request");
    TWLSocialUser* friendUser = sender();
    TWLSocialUser* me = rankpanel::player();
    // A cancelled dialog, or one without a "request" entry, sends nothing and leaves the life
    // untaken for another press.
    if (!completed || request == params.end() || friendUser == nullptr || me == nullptr) {
        return;
    }
    auto listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    VRKLibrary::responseListenerListPushBack(listeners.get(), this);
    friendUser->requestSendLife(me->getMemberSeq(), friendUser->getMemberSeq(), request->second, std::move(listeners));
    // Taking the life last also writes the mark that makes a repeated completion return early
    // above.
    TWLMailBoxCell::takeLife(m_mail, this);
}
