/*
 * Shows one mailbox row and answers its button. setup retains the mail and picks the kind from
 * "messageType". It then shows either the life layout, with the sender's picture and name, or the
 * send-a-life layout. Each frame, update keeps the button's text and enabled state in step with
 * the answered mark and the sender's life cooldown. A press either takes the life at once or hands
 * the mail to TWLMailSendBack, which calls takeLife itself later. takeLife is static and works on
 * the mail alone: it sends the accept, writes the "AlreaySent" mark and, for social-network
 * players, deletes the app request the mail names.
 */
#include "game/screens/TWLMailBoxCell.h"

#include <memory>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "game/account/FacebookConnectFacade.h"
#include "game/account/TWLFacebookAppRequestManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/net/VRKSpriteFromUrlNode.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLMailSendBack.h"
#include "game/screens/VRKMenuitemImage.h"

using engine::GEObject;
using engine::GEString;
using rankpanel::setEnabled;
using rankpanel::setShown;
using rankpanel::setText;
using VRKLibrary::SceneBindingTable;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;
using VRKLibrary::VRKSocialLoginData;

namespace {

// This is false for a null mail as well as for a missing key, so callers need not check the mail
// first.
bool hasKey(engine::GEDictionary* mail, const char* key) {
    return mail != nullptr && mail->objectForKey(key) != nullptr;
}

}  // namespace

TWLMailBoxCell::TWLMailBoxCell() {
    // Loading fills the fields named in bindings() from the scene file; the root it returns is not
    // kept here.
    VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
}

TWLMailBoxCell::~TWLMailBoxCell() {
    // Drops the reference setup took on the mail.
    if (m_mail != nullptr) {
        m_mail->release();
    }
    // bindings() builds the same table the load used, so each member retained then is released
    // here.
    bindings().releaseMembers();
}

void TWLMailBoxCell::onEnter() {
    GETableViewCell::onEnter();
    // update only runs while the cell is in the scene; onExit stops it before the base class
    // exits.
    scheduleUpdate();
}

void TWLMailBoxCell::onExit() {
    unscheduleUpdate();
    GETableViewCell::onExit();
}

SceneBindingTable TWLMailBoxCell::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGuideProfile", m_pGuideProfile)
        .retainedMember("m_pLabelName", m_pLabelName)
        .retainedMember("m_pLabelDescText", m_pLabelDescText)
        .retainedMember("m_pLabelButtonText", m_pLabelButtonText)
        .retainedMember("m_pLabelInviteReward", m_pLabelInviteReward)
        .retainedMember("m_pSpAcceptIcon", m_pSpAcceptIcon)
        .retainedMember("m_pSpSendIcon", m_pSpSendIcon)
        .retainedMember("m_pSpGiftIcon", m_pSpGiftIcon)
        .retainedMember("m_pCellButton", m_pCellButton)
        .menuItem("actionAcceptNSend", &TWLMailBoxCell::actionAcceptNSend);
}

TWLSocialUser* TWLMailBoxCell::sender() const {
    // Without a sender from setup, this returns null without a lookup; with one, the lookup can
    // still fail after a friend refresh.
    return m_hasSender ? TWLSocialManager::getInstance()->findUserByMemberSeq(m_senderSeq) : nullptr;
}

void TWLMailBoxCell::setup(engine::GEDictionary* mail, TWLSocialUser* sender) {
    // The new mail is retained before the old one is released, so passing the same mail again does
    // not free it in between.
    if (mail != nullptr) {
        mail->retain();
    }
    if (m_mail != nullptr) {
        m_mail->release();
    }
    m_mail = mail;
    // Any messageType other than kKindSendLife is treated as a life mail.
    m_kind = rankpanel::intOf(mail, "messageType") == kKindSendLife ? kKindSendLife : kKindLife;
    m_hasSender = sender != nullptr;
    // Only the member seq is kept, because the user object can be replaced; sender() finds the
    // user again from it.
    m_senderSeq = sender != nullptr ? sender->getMemberSeq() : 0;
    const bool life = m_kind == kKindLife;
    setShown(m_pGuideProfile, life);
    setShown(m_pLabelName, life);
    setShown(m_pSpAcceptIcon, life);
    setShown(m_pSpSendIcon, !life);
    setShown(m_pSpGiftIcon, !life);
    // A send-a-life row has no profile, name or cooldown, so setup stops after its two texts.
    if (!life) {
        setText(m_pLabelDescText, kSendLifeText);
        setText(m_pLabelButtonText, kSend);
        return;
    }
    setText(m_pLabelDescText, kLifeText);
    setText(m_pLabelButtonText, kAcceptAndSend);
    if (m_pGuideProfile != nullptr) {
        // Clears the picture a recycled cell still shows from its previous mail before adding this
        // sender's picture.
        m_pGuideProfile->removeAllChildren(true);
        if (sender != nullptr) {
            VRKLibrary::VRKSpriteFromUrlNode* picture = VRKLibrary::VRKSpriteFromUrlNode::create(
                sender->getPicture(), engine::GESize(kPictureSize, kPictureSize));
            if (picture != nullptr) {
                picture->setAnchorPoint(engine::GEPoint(0, 0));
                picture->setPosition(engine::GEPoint(0, 0));
                m_pGuideProfile->addChild(picture);
            }
        }
    }
    if (sender != nullptr) {
        // The name is fitted to the width left before the button.
        VRKLibrary::setTextWithin(m_pLabelName, sender->getNickName(),
                                  VRKLibrary::widthBefore(m_pLabelName, m_pCellButton));
    }
}

void TWLMailBoxCell::update(float) {
    TWLSocialUser* friendUser = sender();
    // Send-a-life rows, and rows whose sender left the friend list, keep the texts setup gave
    // them.
    if (m_kind != kKindLife || friendUser == nullptr) {
        return;
    }
    // The answered mark takes priority over the cooldown: the button stays disabled and reads
    // "Already Sent".
    if (isAnswered()) {
        setText(m_pLabelButtonText, kAlreadySent);
        setEnabled(m_pCellButton, false);
        return;
    }
    // The button is enabled again each frame, since a recycled cell may come from an answered
    // mail.
    setEnabled(m_pCellButton, true);
    // A negative cooldown means it has run out. For example, -1.0 gives "Accept&Send", while 0.0
    // or 30.0 gives "Accept".
    const bool passed = friendUser->getLifeRequestCooldown() < 0.0;
    // The text is set only when the state flips. The starting value true matches the "Accept&Send"
    // text setup writes.
    if (passed != m_cooldownPassed) {
        m_cooldownPassed = passed;
        setText(m_pLabelButtonText, passed ? kAcceptAndSend : kAcceptOnly);
    }
}

bool TWLMailBoxCell::isSendBackOnItsWay() const {
    return TWLMailSendBack::isOnItsWayFor(m_mail);
}

void TWLMailBoxCell::actionAcceptNSend(GEObject*) {
    VRKLibrary::TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    // One send-back per mail at a time, whichever cell shows it, and none
    // once its life is taken.
    if (m_kind != kKindLife || isAnswered() || isSendBackOnItsWay()) {
        return;
    }
    // The button is disabled on both paths; update re-enables it while the mail is unanswered, and
    // the guard above still blocks a second send-back.
    setEnabled(m_pCellButton, false);
    TWLSocialUser* friendUser = sender();
    // The sender may have left the friend list: the life can still be taken.
    if (friendUser == nullptr || friendUser->getLifeRequestCooldown() >= 0.0) {
        takeLife(m_mail, nullptr);
        return;
    }
    // The send-back takes the life itself once its dialog completes.
    TWLMailSendBack::startFor(m_mail, m_senderSeq);
}

bool TWLMailBoxCell::isLifeTaken(engine::GEDictionary* mail) {
    // Any nonzero value counts as taken; takeLife writes "1".
    return hasKey(mail, "AlreaySent") && rankpanel::intOf(mail, "AlreaySent") != 0;
}

void TWLMailBoxCell::takeLife(engine::GEDictionary* mail, VRKLibrary::VRKHttpResponseInterface* listener) {
    TWLSocialUser* me = rankpanel::player();
    // Nothing is sent without a logged-in player, without a mail, or for a mail already taken, so
    // a repeated call sends no second accept.
    if (me == nullptr || mail == nullptr || isLifeTaken(mail)) {
        return;
    }
    auto listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    // When a listener is given, it hears the accept's answer.
    VRKLibrary::responseListenerListPushBack(listeners.get(), listener);
    me->requestAcceptLife(rankpanel::intOf(mail, "seq"), me->getMemberSeq(), std::move(listeners));
    // The mark is written as soon as the request goes out, before any answer, so cells and
    // send-backs see the life as taken at once.
    mail->setObject(GEString::create("1"), "AlreaySent");
    const std::string requestId = rankpanel::textOf(mail, "requestId");
    // Only a mail that names a request, read by a social-network player, has an app request to
    // delete.
    if (requestId.empty() || rankpanel::playerLoginType() != VRKSocialLoginData::kLoginTypeFacebook) {
        return;
    }
    // The id becomes part of a graph path: only the network's own decimal ids go there.
    if (!VRKLibrary::TWLFacebookAppRequestManager::isRequestId(requestId)) {
        engine::GELog("mailbox: a mail names a request id that is not a number; nothing is deleted");
        return;
    }
    // The id deleted is the request id joined to the player's social user id with an underscore;
    // for example, request "123" and user "456" give "123_456".
    VRKLibrary::TWLFacebookAppRequestManager::getInstance()->deleteAppRequest(
        requestId + "_" + VRKLibrary::facebookConnectUserId());
}
