/*
 * Shows the player's new level and the score bonus that level gives, and can post the level-up to
 * the social feed. buildUI resets the bound pointers, loads the page, fills the two labels from
 * the signed-in user and the level table, and passes the share button to
 * disableShareUnlessSocialNetwork. The page binds onNoThanks, which leaves, and onShare, which
 * posts and stays.
 */
#include "game/screens/ResultLevelUpEventTarget.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "game/account/TWLFacebookShareManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

ResultLevelUpEventTarget::ResultLevelUpEventTarget() {
    ResultLevelUpEventTarget::initMembers();
}

ResultLevelUpEventTarget::~ResultLevelUpEventTarget() = default;

void ResultLevelUpEventTarget::initMembers() {
    TWLResultScreen::initMembers();
    m_GELabelLevel = nullptr;
    m_GELabelScoreBonus = nullptr;
    m_pMenuItemShare = nullptr;
}

void ResultLevelUpEventTarget::buildUI() {
    initMembers();
    loadPage(kMainFile);
    fillContents();
    disableShareUnlessSocialNetwork(m_pMenuItemShare);
    playEffect(kEntrySound);
}

void ResultLevelUpEventTarget::releaseUI() {
    TWLResultScreen::releaseUI();
    initMembers();
}

void ResultLevelUpEventTarget::fillContents() {
    TWLSocialUser* user = me();
    // With no signed-in user both labels keep the page's text.
    if (user == nullptr) {
        return;
    }
    const int level = user->getLevel();
    if (m_GELabelLevel != nullptr) {
        m_GELabelLevel->setString(intToString(level).c_str());
    }
    if (m_GELabelScoreBonus != nullptr) {
        // The table gives thousandths; the label shows whole percent.
        const int bonus = TWLLevelContentsDataManager::getInstance()->getBonusScore(level);
        // Integer division drops the last digit: 150 gives "15%", and so does 155.
        m_GELabelScoreBonus->setString((intToString(bonus / 10) + "%").c_str());
    }
}

SceneBindingTable ResultLevelUpEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_GELabelLevel", m_GELabelLevel)
        .member("m_GELabelScoreBonus", m_GELabelScoreBonus)
        .member("m_pMenuItemShare", m_pMenuItemShare)
        .menuItem("actionNoThanksButtonClick:", &ResultLevelUpEventTarget::onNoThanks)
        .menuItem("actionShareButtonClick:", &ResultLevelUpEventTarget::onShare);
}

void ResultLevelUpEventTarget::onNoThanks(engine::GEObject*) {
    leave();
}

void ResultLevelUpEventTarget::onShare(engine::GEObject*) {
    playEffect(kButtonSound);
    // Nothing is posted when sharingUser gives null. The post carries the user's level, nickname
    // and character name and the run's final score.
    TWLSocialUser* user = sharingUser();
    if (user == nullptr) {
        return;
    }
    TWLFacebookShareManager::getInstance()->postLevelUp(user->getLevel(), user->getNickName(), characterName(user),
                                                        TWLMainGamePlayDataManager::getInstance()->getFinalScore());
}

}  // namespace VRKLibrary
