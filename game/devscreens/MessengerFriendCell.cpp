/*
 * Builds one row of the messenger friend table from a layout: a shaded background, the friend's
 * picture and nickname, and a Send button. fill shades the row by its index, copies the friend and
 * redraws. The Send action registers the cell as a messenger delegate, so onMessageSent can report
 * the result in a message box, and the destructor removes that registration.
 */
#include "game/devscreens/MessengerFriendCell.h"

#include "engine/platform/GEMessageBox.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "game/account/MessengerPlatform.h"
#include "game/devscreens/URLImageSprite.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/VRKNodeHelpers.h"

namespace VRKLibrary {

namespace {

constexpr unsigned char kOddRowStep = 241;

}  // namespace

MessengerFriendCell* MessengerFriendCell::create() {
    auto* cell = new MessengerFriendCell();
    // The size is set before loading because load is given the content size.
    cell->setContentSize(engine::GESize(kWidth, kHeight));
    SceneLayout::load(kLayoutFile, cell, cell, "the panel stays empty", cell->getContentSize());
    if (cell->m_pBackground != nullptr) {
        // The layout's colour is kept as the base, so each fill shades from it rather than from
        // the current colour. A reused cell is never darkened twice.
        cell->m_baseColour = cell->m_pBackground->getColor();
        cell->m_pBackground->setContentSize(engine::GESize(kWidth, kHeight));
        cell->m_pBackground->setOpacity(255);
    }
    cell->autorelease();
    return cell;
}

MessengerFriendCell::~MessengerFriendCell() {
    messengerRemoveDelegate(this);
    bindings().releaseMembers();
}

engine::Color3B MessengerFriendCell::shadeFor(const engine::Color3B& base, unsigned int index) {
    if (index % 2 == 0) {
        return base;
    }
    // Adding 241 wraps in unsigned char: red 100 gives 341 − 256 = 85, and red 10 gives 251.
    return engine::Color3B{static_cast<unsigned char>(base.r + kOddRowStep),
                           static_cast<unsigned char>(base.g + kOddRowStep), base.b};
}

void MessengerFriendCell::fill(const MessengerUser& user, unsigned int index) {
    if (m_pBackground != nullptr) {
        m_pBackground->setColor(shadeFor(m_baseColour, index));
    }
    // Assigning into the optional copies the user, so the row does not depend on the caller's
    // record.
    m_friend = user;
    refresh();
}

void MessengerFriendCell::refresh() {
    if (!m_friend) {
        return;
    }
    if (m_pGuideProfile != nullptr) {
        // Removing the old picture first keeps a reused cell from stacking one picture per fill.
        m_pGuideProfile->removeAllChildren(true);
        URLImageSprite* picture = URLImageSprite::create();
        picture->setContentSize(m_pGuideProfile->getContentSize());
        picture->setUrl(m_friend->profileImageUrl);
        m_pGuideProfile->addChild(picture);
    }
    setTextWithin(m_pLabelUserName, m_friend->nickname, kNameWidth);
}

SceneBindingTable MessengerFriendCell::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBackground", m_pBackground)
        .retainedMember("m_pGuideProfile", m_pGuideProfile)
        .retainedMember("m_pLabelUserName", m_pLabelUserName)
        .control("actionSendMessage", &MessengerFriendCell::actionSendMessage);
}

void MessengerFriendCell::actionSendMessage(engine::GEObject*, unsigned int) {
    if (!m_friend) {
        return;
    }
    // Added on every tap; the destructor's removal is what ends the registration.
    messengerAddDelegate(this);
    messengerSendMessage(kMessageId, *m_friend, kMessageText);
}

void MessengerFriendCell::onMessageSent(int result) {
    engine::GEMessageBox(result == kResultSuccess ? "Message Sent Success." : "Message Sent Fail.", "Result");
}

}  // namespace VRKLibrary
