/*
 * Builds the lobby's character panel from its layout file, binds its holders and buttons, and
 * keeps them in step with the social manager's current player once per frame. update does nothing
 * until the manager is ready. After that, refreshPreviews swaps the character and pet animations
 * when the player's last-used ids change, and refreshButtons shows or hides the shop buttons by
 * online state. setPreview does the swapping both for the constructor's default ids and for those
 * refreshes. Play keeps a three-step state in m_playState and tells the lobby's event target which
 * content mode to show.
 */
#include "game/screens/TWLMainCharacterNode.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKUtils.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/TWLAnimatedCharacterNode.h"
#include "game/screens/TWLAnimatedPetNode.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

constexpr char kCharacterSheet[] = "shop_item_ch";
constexpr char kPetSheet[] = "shop_item_pet";

// Looks up the lobby's event target by screen id; each caller checks the result for null before
// using it.
LobbyEventTarget* lobby() {
    return TWLEventTargetManager::getInstance()->getTargetAs<LobbyEventTarget>(ScreenId::kLobby);
}

}  // namespace

TWLMainCharacterNode* TWLMainCharacterNode::create() {
    auto* panel = new TWLMainCharacterNode();
    panel->autorelease();
    return panel;
}

TWLMainCharacterNode::TWLMainCharacterNode() {
    // Both sheets load before the layout and the default previews, which use their frames; the
    // destructor removes them in reverse order.
    VRKUtils::getInstance()->addSpriteFrames(kCharacterSheet);
    VRKUtils::getInstance()->addSpriteFrames(kPetSheet);
    loadLayout();
    // The defaults go on screen without touching m_shownCharacterId or m_shownPetId, which stay
    // -1, so the first ready update calls setPreview again even when the player's id equals a
    // default.
    setPreview(kPreviewCharacter, kDefaultCharacterId);
    setPreview(kPreviewPet, kDefaultPetId);
}

TWLMainCharacterNode::~TWLMainCharacterNode() {
    // The same binding table that bound the members drops their references, before the sprite
    // sheets go.
    bindings().releaseMembers();
    VRKUtils::getInstance()->removeSpriteFrames(kPetSheet);
    VRKUtils::getInstance()->removeSpriteFrames(kCharacterSheet);
}

void TWLMainCharacterNode::loadLayout() {
    SceneLayout::load(kLayoutFile, this, this, "the character panel stays empty");
}

void TWLMainCharacterNode::onEnter() {
    engine::GENode::onEnter();
    scheduleUpdate();
    // Runs once at once so the panel matches the player on its first frame rather than one frame
    // later.
    update(0.0f);
}

void TWLMainCharacterNode::onExit() {
    unscheduleUpdate();
    engine::GENode::onExit();
}

void TWLMainCharacterNode::update(float) {
    if (!TWLSocialManager::getInstance()->isReady()) {
        return;
    }
    refreshPreviews();
    refreshButtons();
}

void TWLMainCharacterNode::refreshPreviews() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        return;
    }
    // The shown id is stored before setPreview, so an id without an equipment record is tried
    // once, not every frame.
    if (m_pGuideChar != nullptr && me->getLastUsedCharacterSeq() != m_shownCharacterId) {
        m_shownCharacterId = me->getLastUsedCharacterSeq();
        setPreview(kPreviewCharacter, m_shownCharacterId);
    }
    if (m_pGuidePet != nullptr && me->getLastUsedPetSeq() != m_shownPetId) {
        m_shownPetId = me->getLastUsedPetSeq();
        setPreview(kPreviewPet, m_shownPetId);
    }
}

void TWLMainCharacterNode::refreshButtons() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // A missing player counts as offline, so both shop buttons are hidden and disabled.
    const bool online = me != nullptr && !me->isOfflineUser();
    for (engine::GEMenuItemImage* button : {m_pMenuitemWendler, m_pMenuitemCharm}) {
        if (button != nullptr) {
            button->setEnabled(online);
            button->setVisible(online);
        }
    }
    if (m_pMenuitemPlay != nullptr) {
        // Play stays enabled for offline players too; actionPlay sends them to offline play.
        m_pMenuitemPlay->setEnabled(me != nullptr);
    }
}

void TWLMainCharacterNode::setPreview(int kind, int equipmentId) {
    // Any kind other than kPreviewCharacter selects the pet holder.
    engine::GENode* holder = kind == kPreviewCharacter ? m_pGuideChar : m_pGuidePet;
    if (holder == nullptr) {
        return;
    }
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(equipmentId);
    if (record == nullptr) {
        return;
    }
    // The old preview is removed only after a record is found.
    holder->removeAllChildren(true);
    engine::GENode* preview = nullptr;
    if (kind == kPreviewCharacter) {
        preview = new TWLAnimatedCharacterNode(characterIndexFromKey(record->resourceKey));
    } else {
        preview = new TWLAnimatedPetNode(petIndexFromKey(record->resourceKey));
    }
    preview->autorelease();
    // A zero anchor and position put the preview's bottom-left corner on the holder's origin.
    preview->setAnchorPoint(engine::GEPoint(0, 0));
    preview->setPosition(engine::GEPoint(0, 0));
    holder->addChild(preview);
}

engine::GEPoint TWLMainCharacterNode::getPlayButtonWorldCenter() {
    if (m_pMenuitemPlay == nullptr) {
        // Without a bound Play button, the panel's own origin is returned in world space.
        return convertToWorldSpace(engine::GEPoint(0, 0));
    }
    const engine::GESize size = m_pMenuitemPlay->getContentSize();
    // Half the content size, in the button's own space, is its middle; for example, a 120x40
    // button converts (60, 20).
    return m_pMenuitemPlay->convertToWorldSpace(engine::GEPoint(size.width / 2.0f, size.height / 2.0f));
}

SceneBindingTable TWLMainCharacterNode::bindings() {
    // A fresh table is built on each call, so layout binding and the destructor's releaseMembers
    // share one list of names; a new bound member or action needs its entry here.
    return SceneBindingTable(this)
        .retainedMember("m_pGuidePet", m_pGuidePet)
        .retainedMember("m_pGuideChar", m_pGuideChar)
        .retainedMember("m_pMenuitemCharm", m_pMenuitemCharm)
        .retainedMember("m_pMenuitemWendler", m_pMenuitemWendler)
        .retainedMember("m_pMenuitemPlay", m_pMenuitemPlay)
        .menuItem("actionPlay", &TWLMainCharacterNode::actionPlay)
        .menuItem("actionWendler", &TWLMainCharacterNode::actionWendler)
        .menuItem("actionCharm", &TWLMainCharacterNode::actionCharm);
}

bool TWLMainCharacterNode::canOpenShops() {
    TWLSocialManager* social = TWLSocialManager::getInstance();
    TWLSocialUser* me = social->getMe();
    return me != nullptr && me->isRecordLoaded() && !me->isOfflineUser() && social->isReady();
}

void TWLMainCharacterNode::actionPlay(GEObject*) {
    // The sound plays before the checks, so a press that does nothing still clicks, unlike the
    // shop buttons.
    playButtonSound();
    TWLSocialManager* social = TWLSocialManager::getInstance();
    TWLSocialUser* me = social->getMe();
    if (me == nullptr || !me->isRecordLoaded() || !social->isReady()) {
        return;
    }
    LobbyEventTarget* target = lobby();
    // Offline players go straight to offline play, and m_playState is left as it is.
    if (me->isOfflineUser()) {
        if (target != nullptr) {
            target->setContentMode(LobbyEventTarget::kModeOfflinePlay);
        }
        return;
    }
    // Boosts moves to Starting and starts the run, while Idle moves to Boosts and shows the boost
    // panel; in Starting, further presses change nothing until setPlayState sets another state.
    if (m_playState == kPlayStateBoosts) {
        m_playState = kPlayStateStarting;
        if (target != nullptr) {
            target->setContentMode(LobbyEventTarget::kModePlay);
        }
    } else if (m_playState == kPlayStateIdle) {
        m_playState = kPlayStateBoosts;
        if (target != nullptr) {
            target->setContentMode(LobbyEventTarget::kModeBoosts);
        }
    }
}

void TWLMainCharacterNode::actionWendler(GEObject*) {
    if (!canOpenShops()) {
        return;
    }
    playButtonSound();
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kCharacterShop);
}

void TWLMainCharacterNode::actionCharm(GEObject*) {
    if (!canOpenShops()) {
        return;
    }
    playButtonSound();
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kPetShop);
}

}  // namespace VRKLibrary
