/*
 * Fills the panel that shows one ranked user. The constructor loads the character and pet sprite
 * sheets and the panel's layout, which binds the members listed in bindings(); the destructor
 * releases those same members. setUser then writes a user's level, name, all-time high score,
 * profile picture and last-used character and pet into them, and each picture or animation
 * replaces whatever its holder showed before. The exit button plays a sound and switches the lobby
 * back to ranking mode.
 */
#include "game/screens/TWLMainRankDetailNode.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/account/createProfilePhotoNode.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLAnimatedCharacterNode.h"
#include "game/screens/TWLAnimatedPetNode.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// The equipment's resource key ("ch03", "pet12"); empty without a record.
std::string resourceKeyOf(int equipmentId) {
    // Both the character and the pet sequence numbers go through here; the key that comes back is
    // turned into an animation index by characterIndexFromKey or petIndexFromKey.
    return TWLEquipmentManager::getInstance()->getEquipmentName(equipmentId);
}

// The holder shows only the node (at its origin); nothing without one.
void replaceContent(engine::GENode* holder, engine::GENode* node) {
    if (holder == nullptr) {
        return;
    }
    // Clearing first means a second setUser call replaces the earlier picture or animation instead
    // of stacking a new one over it.
    holder->removeAllChildren(true);
    if (node != nullptr) {
        // With anchor and position both at the origin, the node's lower-left corner sits on the
        // holder's lower-left corner, so the holder's rectangle in the layout decides where the
        // content appears.
        node->setAnchorPoint(engine::GEPoint(0, 0));
        node->setPosition(engine::GEPoint(0, 0));
        holder->addChild(node);
    }
}

}  // namespace

TWLMainRankDetailNode* TWLMainRankDetailNode::create() {
    auto* node = new TWLMainRankDetailNode();
    node->autorelease();
    return node;
}

TWLMainRankDetailNode::TWLMainRankDetailNode() {
    engine::GESpriteFrameCache* frames = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("shop_item_ch.plist");
    frames->addSpriteFramesWithFile("shop_item_pet.plist");
    // If the layout fails to load, the node keeps its default size and every bound member stays
    // null; setUser then changes only what its null checks let through.
    if (engine::GENode* root = VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root()) {
        setContentSize(root->getContentSize());
    }
}

TWLMainRankDetailNode::~TWLMainRankDetailNode() {
    // bindings() builds the same name-to-member table that was used at load time, so the release
    // reaches exactly the members the layout retained.
    bindings().releaseMembers();
}

SceneBindingTable TWLMainRankDetailNode::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pLabelLevel", m_pLabelLevel)
        .retainedMember("m_pLabelHighScore", m_pLabelHighScore)
        .retainedMember("m_pLabelName", m_pLabelName)
        .retainedMember("m_pGuideProfile", m_pGuideProfile)
        .retainedMember("m_pGuidePet", m_pGuidePet)
        .retainedMember("m_pGuideCharacter", m_pGuideCharacter)
        .menuItem("actionExit", &TWLMainRankDetailNode::actionExit);
}

bool TWLMainRankDetailNode::setUser(TWLSocialUser* user) {
    if (user == nullptr) {
        return false;
    }
    if (m_pLabelLevel != nullptr) {
        // The level is shown as a plain decimal number, so level 12 shows as "12".
        m_pLabelLevel->setString(std::to_string(user->getLevel()).c_str());
    }
    const bool covered = user->getLoginType() == VRKSocialLoginData::kLoginTypeCoveredDummy;
    // A covered dummy user shows the fixed kCoveredDummyName instead of its own nickname, and
    // setTextWithin keeps either text within kNameWidth points.
    setTextWithin(m_pLabelName, covered ? std::string(kCoveredDummyName) : user->getNickName(), kNameWidth);
    if (m_pLabelHighScore != nullptr) {
        m_pLabelHighScore->setString(formatNumberWithCommas(user->getAllTimeHighScore()).c_str());
    }
    if (m_pGuideProfile != nullptr) {
        replaceContent(m_pGuideProfile, createProfilePhotoNode(user, m_pGuideProfile->getContentSize(), 0));
    }
    // The character and pet nodes are built even when their holder is null; replaceContent then
    // adds them nowhere, and because they are autoreleased nothing keeps them.
    auto* character = new TWLAnimatedCharacterNode(characterIndexFromKey(resourceKeyOf(user->getLastUsedCharacterSeq())));
    character->autorelease();
    replaceContent(m_pGuideCharacter, character);
    auto* pet = new TWLAnimatedPetNode(petIndexFromKey(resourceKeyOf(user->getLastUsedPetSeq())));
    pet->autorelease();
    replaceContent(m_pGuidePet, pet);
    return true;
}

void TWLMainRankDetailNode::actionExit(GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    // This uses the same mode value, 1, that the login panel switches to after a successful
    // log-in.
    rankpanel::switchLobbyContentMode(kRankingMode);
}

}  // namespace VRKLibrary
