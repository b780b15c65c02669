/*
 * Shows one unlocked item per visit, taken from the result show manager's list. buildUI loads the
 * item sheets, puts a plain layer where the image guide was, hides the text labels, then pops one
 * id. showNextUnlock sends that id by range to one of five show methods. Each looks up its record,
 * puts a sprite frame into the holder through showFrame and fills the labels through showTexts. If
 * nothing can be shown the screen moves on at once, and releaseUI unloads the sheets again.
 */
#include "game/screens/ResultLevelUnlockedEventTarget.h"

#include <cstdio>

#include "engine/core/GELayer.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialUser.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"

namespace VRKLibrary {

ResultLevelUnlockedEventTarget::ResultLevelUnlockedEventTarget() {
    ResultLevelUnlockedEventTarget::initMembers();
}

ResultLevelUnlockedEventTarget::~ResultLevelUnlockedEventTarget() = default;

void ResultLevelUnlockedEventTarget::initMembers() {
    TWLResultScreen::initMembers();
    m_pGELayerUnlockedImageGuide = nullptr;
    m_pGELabelUnlockedName = nullptr;
    m_pGELabelPetName = nullptr;
    m_pGELabelPetDescription = nullptr;
    m_image = nullptr;
    m_imageFrame.clear();
}

void ResultLevelUnlockedEventTarget::buildUI() {
    VRKUtils* sheets = VRKUtils::getInstance();
    // The sheets must be loaded before any show method runs, because showFrame looks frames up by
    // name in the shared cache; releaseUI removes the same four.
    for (const char* sheet : {kTipSheet, kBoostSheet, kCharacterSheet, kPetSheet}) {
        sheets->addSpriteFrames(sheet);
    }
    initMembers();
    loadPage(kMainFile);

    m_imageHolder = nullptr;
    // The guide only marks the spot. A plain layer takes its parent, z-order, size, anchor,
    // position and scale, and the guide is hidden. Without a guide or a parent the holder stays
    // null and no picture appears.
    engine::GELayerColor* guide = m_pGELayerUnlockedImageGuide;
    if (guide != nullptr && guide->getParent() != nullptr) {
        m_imageHolder = engine::GELayer::create();
        guide->getParent()->addChild(m_imageHolder, guide->getZOrder());
        m_imageHolder->setContentSize(guide->getContentSize());
        m_imageHolder->setAnchorPoint(guide->getAnchorPoint());
        m_imageHolder->setPosition(guide->getPosition());
        m_imageHolder->setScaleX(guide->getScaleX());
        m_imageHolder->setScaleY(guide->getScaleY());
        guide->setVisible(false);
    }
    // Every text label starts hidden; the show methods turn on only the ones their item uses.
    for (engine::GELabelTTF* label : {m_pGELabelUnlockedName, m_pGELabelPetName, m_pGELabelPetDescription}) {
        if (label != nullptr) {
            label->setVisible(false);
        }
    }
    if (!showNextUnlock()) {
        // Nothing to show: on at once, without the wipe.
        m_screenChangeStarted = true;
        showNextResultScreen();
    }
    playEffect(kEntrySound);
}

void ResultLevelUnlockedEventTarget::releaseUI() {
    TWLResultScreen::releaseUI();
    initMembers();
    // initMembers does not clear the holder, so it is cleared here.
    m_imageHolder = nullptr;
    VRKUtils* sheets = VRKUtils::getInstance();
    for (const char* sheet : {kTipSheet, kBoostSheet, kCharacterSheet, kPetSheet}) {
        sheets->removeSpriteFrames(sheet);
    }
}

SceneBindingTable ResultLevelUnlockedEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pGELayerUnlockedImageGuide", m_pGELayerUnlockedImageGuide)
        .member("m_pGELabelUnlockedName", m_pGELabelUnlockedName)
        .member("m_pGELabelPetName", m_pGELabelPetName)
        .member("m_pGELabelPetDescription", m_pGELabelPetDescription)
        .menuItem("actionOkButtonClick:", &ResultLevelUnlockedEventTarget::onOk);
}

void ResultLevelUnlockedEventTarget::onOk(engine::GEObject*) {
    leave();
}

bool ResultLevelUnlockedEventTarget::showNextUnlock() {
    const int id = TWLResultShowManager::getInstance()->popUnlock();
    // The range picks the kind: 1–99 character, 101–199 pet, 201–299 boost, 401–499 power jelly,
    // 501–549 jelly tier. Any other id, such as 0, 300 or 550, gives false.
    if (id >= 1 && id <= 99) {
        return showCharacterUnlock(id);
    }
    if (id >= 101 && id <= 199) {
        return showPetUnlock(id);
    }
    if (id >= 201 && id <= 299) {
        return showBoostUnlock(id);
    }
    if (id >= 401 && id <= 499) {
        return showPowerJellyUnlock(id);
    }
    if (id >= 501 && id <= 549) {
        return showJellyTierUnlock(id);
    }
    return false;
}

void ResultLevelUnlockedEventTarget::showFrame(const std::string& frameName) {
    // The name is stored even when no sprite gets made, so getImageFrame reports the requested
    // frame. A missing holder, frame or sprite leaves the holder empty.
    m_imageFrame = frameName;
    if (m_imageHolder == nullptr) {
        return;
    }
    engine::GESpriteFrame* frame =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (frame == nullptr) {
        return;
    }
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) {
        return;
    }
    const engine::GESize size = m_imageHolder->getContentSize();
    // A 200×100 holder puts the sprite at (100, 50), anchored at its centre.
    sprite->setPosition(engine::GEPoint(size.width / 2, size.height / 2));
    sprite->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    m_imageHolder->addChild(sprite);
    m_image = sprite;
}

void ResultLevelUnlockedEventTarget::showTexts(const std::string* headline, const std::string& description) {
    // A null headline, as the jelly tier passes, leaves the headline label hidden.
    if (headline != nullptr && m_pGELabelPetName != nullptr) {
        m_pGELabelPetName->setString(headline->c_str());
        m_pGELabelPetName->setVisible(true);
    }
    if (m_pGELabelPetDescription != nullptr) {
        m_pGELabelPetDescription->setString(description.c_str());
        m_pGELabelPetDescription->setVisible(true);
    }
}

bool ResultLevelUnlockedEventTarget::showCharacterUnlock(int id) {
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(id);
    // An id with no equipment record gives false, and buildUI then moves straight to the next
    // screen.
    if (record == nullptr) {
        return false;
    }
    // The picture is the record's resource key plus "_shop.png", looked up in the sheets loaded by
    // buildUI.
    showFrame(record->resourceKey + "_shop.png");
    const std::string headline = "New Wendler - " + record->name + "!!";
    showTexts(&headline, record->unlockedDescription);
    return true;
}

bool ResultLevelUnlockedEventTarget::showPetUnlock(int id) {
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(id);
    if (record == nullptr) {
        return false;
    }
    showFrame(record->resourceKey + "_shop.png");
    if (m_pGELabelUnlockedName != nullptr) {
        m_pGELabelUnlockedName->setVisible(false);
    }
    const std::string headline = "New Charm - " + record->name + "!!";
    showTexts(&headline, record->unlockedDescription);
    return true;
}

bool ResultLevelUnlockedEventTarget::showBoostUnlock(int id) {
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(id);
    if (record == nullptr) {
        return false;
    }
    showFrame(record->resourceKey + "_shop.png");
    const std::string headline = "New Boost - " + record->name + "!!";
    showTexts(&headline, record->unlockedDescription);
    return true;
}

bool ResultLevelUnlockedEventTarget::showPowerJellyUnlock(int id) {
    TWLJellyStatData* record = TWLJellyStatDataManager::getInstance()->find(id);
    if (record == nullptr) {
        return false;
    }
    // The frame number is the id less 399: id 401 gives "game_tip12.png" and id 412 gives
    // "game_tip113.png".
    showFrame("game_tip1" + std::to_string(id - 399) + ".png");
    const std::string headline = "New Power Jelly - " + record->jellyName;
    showTexts(&headline, record->upgradeDescription);
    return true;
}

bool ResultLevelUnlockedEventTarget::showJellyTierUnlock(int id) {
    TWLJellyStatData* record = TWLJellyStatDataManager::getInstance()->find(id);
    if (record == nullptr) {
        return false;
    }
    TWLSocialUser* user = me();
    // The level comes from the signed-in user; without one it is the run data's player level plus
    // one.
    const int level =
        user != nullptr ? user->getLevel() : TWLMainGamePlayDataManager::getInstance()->getPlayerLevel() + 1;
    const int tier = record->getStageAt(level);
    if (tier < 1) {
        // The base tier is never announced.
        return false;
    }
    // A tier of 2 with resource key "x" gives the frame "unlock_tier_x2.png".
    showFrame("unlock_tier_" + record->resourceKey + std::to_string(tier) + ".png");
    showTexts(nullptr, record->upgradeDescription);
    return true;
}

}  // namespace VRKLibrary
