#include "game/devscreens/MessengerFriendCell.h"

#include "engine/platform/GEMessageBox.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "game/account/MessengerPlatform.h"
#include "game/devscreens/URLImageSprite.h"
#include "game/devscreens/loadMessengerPanel.h"

namespace VRKLibrary {

namespace {

constexpr unsigned char kOddRowStep = 241;

}  // namespace

MessengerFriendCell* MessengerFriendCell::create() {
    auto* cell = new MessengerFriendCell();
    cell->setContentSize(engine::GESize(kWidth, kHeight));
    loadMessengerPanel(kLayoutFile, cell, cell->getContentSize());
    if (cell->m_pBackground != nullptr) {
        cell->m_baseColour = cell->m_pBackground->getColor();
        cell->m_pBackground->setContentSize(engine::GESize(kWidth, kHeight));
        cell->m_pBackground->setOpacity(255);
    }
    cell->autorelease();
    return cell;
}

MessengerFriendCell::~MessengerFriendCell() {
    messengerRemoveDelegate(this);
    engine::releaseRetained(m_pBackground);
    engine::releaseRetained(m_pGuideProfile);
    engine::releaseRetained(m_pLabelUserName);
}

engine::Color3B MessengerFriendCell::shadeFor(const engine::Color3B& base, unsigned int index) {
    if (index % 2 == 0) {
        return base;
    }
    return engine::Color3B{static_cast<unsigned char>(base.r + kOddRowStep),
                           static_cast<unsigned char>(base.g + kOddRowStep), base.b};
}

void MessengerFriendCell::fill(const MessengerUser& user, unsigned int index) {
    if (m_pBackground != nullptr) {
        m_pBackground->setColor(shadeFor(m_baseColour, index));
    }
    m_friend = user;
    refresh();
}

void MessengerFriendCell::refresh() {
    if (!m_friend) {
        return;
    }
    if (m_pGuideProfile != nullptr) {
        m_pGuideProfile->removeAllChildren(true);
        URLImageSprite* picture = URLImageSprite::create();
        picture->setContentSize(m_pGuideProfile->getContentSize());
        picture->setUrl(m_friend->profileImageUrl);
        m_pGuideProfile->addChild(picture);
    }
    if (m_pLabelUserName != nullptr) {
        m_pLabelUserName->setString(m_friend->nickname.c_str());
    }
}

bool MessengerFriendCell::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                               engine::GENode* node) {
    if (target != this || memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    if (name == "m_pBackground") {
        engine::assignRetained(m_pBackground, dynamic_cast<engine::GELayerColor*>(node));
    } else if (name == "m_pGuideProfile") {
        engine::assignRetained(m_pGuideProfile, node);
    } else if (name == "m_pLabelUserName") {
        engine::assignRetained(m_pLabelUserName, dynamic_cast<engine::GELabelTTF*>(node));
    } else {
        return false;
    }
    return true;
}

engine::extension::SEL_ControlHandler MessengerFriendCell::resolveControlSelector(engine::GEObject* target,
                                                                                  engine::GEString* selectorName) {
    if (target != this || selectorName == nullptr || selectorName->getString() != "actionSendMessage") {
        return nullptr;
    }
    return static_cast<engine::extension::SEL_ControlHandler>(&MessengerFriendCell::actionSendMessage);
}

void MessengerFriendCell::actionSendMessage(engine::GEObject*, unsigned int) {
    if (!m_friend) {
        return;
    }
    messengerAddDelegate(this);
    messengerSendMessage(kMessageId, *m_friend, kMessageText);
}

void MessengerFriendCell::onMessageSent(int result) {
    engine::GEMessageBox(result == kResultSuccess ? "Message Sent Success." : "Message Sent Fail.", "Result");
}

}  // namespace VRKLibrary
