/*
 * Shows the messenger user's own picture, nickname, user id and hashed id. On entry it registers
 * as a messenger delegate, schedules per-frame updates and asks for the user. onUserInfo only
 * stores the pointer and marks the node dirty. The next update draws it, so the labels change only
 * from the frame update. The button asks again, and onExit undoes the registration and the
 * scheduling.
 */
#include "game/devscreens/MessengerUserInfoNode.h"

#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "game/account/MessengerPlatform.h"
#include "game/devscreens/URLImageSprite.h"
#include "game/foundation/RatingPromptPolicy.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/VRKNodeHelpers.h"

namespace VRKLibrary {

MessengerUserInfoNode* MessengerUserInfoNode::create() {
    auto* node = new MessengerUserInfoNode();
    node->setContentSize(engine::GESize(kWidth, kHeight));
    SceneLayout::load(kLayoutFile, node, node, "the panel stays empty", node->getContentSize());
    if (node->m_pBackground != nullptr) {
        node->m_pBackground->setContentSize(engine::GESize(kWidth, kHeight));
        node->m_pBackground->setOpacity(255);
    }
    node->autorelease();
    return node;
}

MessengerUserInfoNode::~MessengerUserInfoNode() {
    messengerRemoveDelegate(this);
    bindings().releaseMembers();
}

void MessengerUserInfoNode::onEnter() {
    engine::GENode::onEnter();
    messengerAddDelegate(this);
    // Scheduled here because update is where a received user is drawn.
    scheduleUpdate();
    requestUserInfo();
}

void MessengerUserInfoNode::onExit() {
    messengerRemoveDelegate(this);
    unscheduleUpdate();
    engine::GENode::onExit();
}

void MessengerUserInfoNode::requestUserInfo() {
    if (m_pGuideProfile != nullptr) {
        // The old picture is cleared here, not in refresh, which only adds one.
        m_pGuideProfile->removeAllChildren(true);
    }
    messengerRequestUserInfo();
    ratingSignificantEvent();
}

void MessengerUserInfoNode::actionGetUserInfo(engine::GEObject*) {
    requestUserInfo();
}

void MessengerUserInfoNode::onUserInfo(const MessengerUser* user) {
    // The pointer is kept, not copied; refresh reads through it on a later frame.
    m_pUser = user;
    m_dirty = true;
}

void MessengerUserInfoNode::update(float) {
    if (!m_dirty) {
        return;
    }
    // Cleared before refresh, so one received user is drawn once even though update runs every
    // frame.
    m_dirty = false;
    refresh();
}

void MessengerUserInfoNode::refresh() {
    if (m_pUser == nullptr) {
        return;
    }
    if (m_pGuideProfile != nullptr) {
        URLImageSprite* picture = URLImageSprite::create();
        picture->setContentSize(m_pGuideProfile->getContentSize());
        picture->setUrl(m_pUser->profileImageUrl);
        m_pGuideProfile->addChild(picture);
    }
    setTextWithin(m_pGuideUserName, m_pUser->nickname, kNameWidth);
    if (m_pGuideUserID != nullptr) {
        m_pGuideUserID->setString(m_pUser->userId.c_str());
    }
    if (m_pGuideHashID != nullptr) {
        m_pGuideHashID->setString(m_pUser->hashedId.c_str());
    }
}

SceneBindingTable MessengerUserInfoNode::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGuideProfile", m_pGuideProfile)
        .retainedMember("m_pBackground", m_pBackground)
        .retainedMember("m_pGuideUserName", m_pGuideUserName)
        .retainedMember("m_pGuideUserID", m_pGuideUserID)
        .retainedMember("m_pGuideHashID", m_pGuideHashID)
        .menuItem("actionGetUserInfo", &MessengerUserInfoNode::actionGetUserInfo);
}

}  // namespace VRKLibrary
