/*
 * Shows the result of a run in which the player passed a friend in the ranking. buildUI loads the
 * main scene and its timelines, the winner's back effect at its guide's place, the confetti and
 * the screen change. It then fills in the player as the winner and the user one rank below as the
 * loser. When the opening timeline ends, the main timeline plays, and other finished sequences go
 * on to TWLResultScreen. Share posts the outranking according to the friend's login type, and No
 * Thanks leaves. Both timeline holders are released in releaseUI and in the destructor.
 */
#include "game/screens/ResultDefeatFriendEventTarget.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLFacebookShareManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/account/createProfilePhotoNode.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKStringUtils.h"

namespace VRKLibrary {

ResultDefeatFriendEventTarget::ResultDefeatFriendEventTarget() {
    ResultDefeatFriendEventTarget::initMembers();
}

ResultDefeatFriendEventTarget::~ResultDefeatFriendEventTarget() {
    releaseTimelines(m_mainTimelines);
    releaseTimelines(m_backEffectTimelines);
}

void ResultDefeatFriendEventTarget::initMembers() {
    // The base members are reset first, then the bound pointers are nulled, so a rebuild never
    // reads a node from the previous showing.
    TWLResultScreen::initMembers();
    m_backEffectRoot = nullptr;
    m_pGELabelWinnerName = nullptr;
    m_pGELabelWinnerScore = nullptr;
    m_pGELayerWinnerImageGuide = nullptr;
    m_pGESpriteWinnerBackEffectGuide = nullptr;
    m_pGELabelLoserName = nullptr;
    m_pGELabelLoserScore = nullptr;
    m_pGELayerLoserImageGuide = nullptr;
    m_pMenuItemShare = nullptr;
}

void ResultDefeatFriendEventTarget::buildUI() {
    initMembers();
    m_screenChangeStarted = false;
    // The old main timelines go before loadScene fills the pointer again.
    releaseTimelines(m_mainTimelines);
    m_mainRoot = loadScene(kMainFile, kMainLayer, &m_mainTimelines);
    loadBackEffect();
    loadConfetti();
    loadScreenChange(true);
    // The guide only marks a place. loadBackEffect has already copied its position and scale.
    if (m_pGESpriteWinnerBackEffectGuide != nullptr) {
        m_pGESpriteWinnerBackEffectGuide->setVisible(false);
    }
    disableShareUnlessSocialNetwork(m_pMenuItemShare);
    fillContents();
    playEffect(kEntrySound);
}

void ResultDefeatFriendEventTarget::releaseUI() {
    releaseTimelines(m_mainTimelines);
    releaseTimelines(m_backEffectTimelines);
    TWLResultScreen::releaseUI();
    initMembers();
}

void ResultDefeatFriendEventTarget::loadBackEffect() {
    releaseTimelines(m_backEffectTimelines);
    engine::GENode* guide = m_pGESpriteWinnerBackEffectGuide;
    // With no guide, or a guide without a parent, no back effect is loaded.
    if (guide == nullptr || guide->getParent() == nullptr) {
        return;
    }
    engine::GENode* parent = guide->getParent();
    m_backEffectRoot = loadScene(kBackEffectFile, kMainLayer, &m_backEffectTimelines);
    if (m_backEffectRoot == nullptr) {
        return;
    }
    // Moved from the layer to the guide's place.
    m_backEffectRoot->retain();
    m_backEffectRoot->removeFromParent(false);
    // The effect takes the guide's z-order, so it draws at the guide's depth.
    parent->addChild(m_backEffectRoot, guide->getZOrder());
    m_backEffectRoot->release();
    m_backEffectRoot->setPosition(guide->getPosition());
    m_backEffectRoot->setScaleX(guide->getScaleX());
    m_backEffectRoot->setScaleY(guide->getScaleY());
    if (m_backEffectTimelines != nullptr) {
        m_backEffectTimelines->playSequence(kBackEffectTimeline);
    }
}

void ResultDefeatFriendEventTarget::onSequenceFinished(const char* name) {
    // The null check comes before strcmp, which must not get a null name.
    if (name != nullptr && std::strcmp(name, kOpeningTimeline) == 0) {
        if (m_mainTimelines != nullptr) {
            m_mainTimelines->playSequence(kMainTimeline);
        }
        return;
    }
    TWLResultScreen::onSequenceFinished(name);
}

TWLSocialUser* ResultDefeatFriendEventTarget::passedFriend() {
    TWLSocialManager* social = TWLSocialManager::getInstance();
    if (social->getMe() == nullptr) {
        return nullptr;
    }
    // This is the user at the index one past the player's rank; for example, rank 3 reads index 4.
    return social->getUserAt(social->getMyRank() + 1);
}

namespace {

// The user's name (cut short to the width), score and picture in the
// three members that are bound.
void showUser(TWLSocialUser* user, engine::GELabelTTF* name, float nameWidth, engine::GELabelBMFont* score,
              engine::GELayerColor* holder) {
    setTextWithin(name, user->getNickName(), nameWidth);
    if (score != nullptr) {
        score->setString(formatNumberWithCommas(user->getCurrentScore()).c_str());
    }
    if (holder != nullptr) {
        // The photo is sized to the holder, anchored at its bottom-left corner and placed at the
        // origin, so it covers the holder.
        if (engine::GENode* photo = createProfilePhotoNode(user, holder->getContentSize(), 0)) {
            holder->addChild(photo);
            photo->setPosition(engine::GEPoint(0, 0));
            photo->setAnchorPoint(engine::GEPoint(0, 0));
        }
        // The holder turns black whether or not a photo was made.
        holder->setColor(engine::Color3B{0, 0, 0});
    }
}

}  // namespace

void ResultDefeatFriendEventTarget::fillContents() {
    TWLSocialUser* user = me();
    TWLSocialUser* passed = passedFriend();
    if (user == nullptr || passed == nullptr) {
        // Without the player or the friend, the screen leaves as No Thanks would, before any label
        // is filled.
        onNoThanks(nullptr);
        return;
    }
    // The maximum width means no name is shortened when either name label is missing.
    float nameWidth = std::numeric_limits<float>::max();
    if (m_pGELabelWinnerName != nullptr && m_pGELabelLoserName != nullptr) {
        // Both names are centred under their pictures: each keeps to its
        // half of the way between them.
        nameWidth = std::abs(m_pGELabelLoserName->getPositionX() - m_pGELabelWinnerName->getPositionX()) - kTextGap;
    }
    showUser(user, m_pGELabelWinnerName, nameWidth, m_pGELabelWinnerScore, m_pGELayerWinnerImageGuide);
    showUser(passed, m_pGELabelLoserName, nameWidth, m_pGELabelLoserScore, m_pGELayerLoserImageGuide);
}

SceneBindingTable ResultDefeatFriendEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pGELabelWinnerName", m_pGELabelWinnerName)
        .member("m_pGELabelWinnerScore", m_pGELabelWinnerScore)
        .member("m_pGELayerWinnerImageGuide", m_pGELayerWinnerImageGuide)
        .member("m_pGESpriteWinnerBackEffectGuide", m_pGESpriteWinnerBackEffectGuide)
        .member("m_pGELabelLoserName", m_pGELabelLoserName)
        .member("m_pGELabelLoserScore", m_pGELabelLoserScore)
        .member("m_pGELayerLoserImageGuide", m_pGELayerLoserImageGuide)
        .member("m_pMenuItemShare", m_pMenuItemShare)
        .menuItem("actionNoThanksButtonClick:", &ResultDefeatFriendEventTarget::onNoThanks)
        .menuItem("actionShareButtonClick:", &ResultDefeatFriendEventTarget::onShare);
}

void ResultDefeatFriendEventTarget::onNoThanks(engine::GEObject*) {
    leave();
}

void ResultDefeatFriendEventTarget::onShare(engine::GEObject*) {
    playEffect(kButtonSound);
    TWLSocialUser* user = sharingUser();
    TWLSocialUser* passed = passedFriend();
    // The Facebook branch reads the friend's social id, so login data is required up front for
    // every type.
    if (user == nullptr || passed == nullptr || passed->getLoginData() == nullptr) {
        return;
    }
    TWLFacebookShareManager* share = TWLFacebookShareManager::getInstance();
    // The character name is worked out once for either post.
    const std::string character = characterName(user);
    switch (passed->getLoginType()) {
        // Dummy types post with no friend to address, Facebook posts to the friend's social id,
        // and any other type posts nothing.
        case VRKSocialLoginData::kLoginTypeDummy:
        case VRKSocialLoginData::kLoginTypeCoveredDummy:
            share->postOutranked(passed->getNickName(), user->getNickName(), user->getCurrentScore(),
                                 passed->getCurrentScore(), character);
            break;
        case VRKSocialLoginData::kLoginTypeFacebook:
            share->postOutrankedToFriend(passed->getLoginData()->getSocialId(), passed->getNickName(),
                                         user->getNickName(), user->getCurrentScore(), passed->getCurrentScore(),
                                         character);
            break;
        default:
            break;
    }
}

}  // namespace VRKLibrary
