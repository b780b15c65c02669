/*
 * Shows the gems and coins that the run's level-ups paid, then leaves on OK. buildUI resets the
 * bound pointers, loads the page (which fills them through bindings), writes the two amounts and
 * plays the entry sound. releaseUI clears the pointers again after the base release, so no stale
 * pointer carries into the next build.
 */
#include "game/screens/ResultLevelRewardEventTarget.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/RatingPromptPolicy.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

ResultLevelRewardEventTarget::ResultLevelRewardEventTarget() {
    ResultLevelRewardEventTarget::initMembers();
}

ResultLevelRewardEventTarget::~ResultLevelRewardEventTarget() = default;

void ResultLevelRewardEventTarget::initMembers() {
    TWLResultScreen::initMembers();
    m_pGELabelRewardGem = nullptr;
    m_pGELabelRewardCoin = nullptr;
}

void ResultLevelRewardEventTarget::buildUI() {
    initMembers();
    loadPage(kMainFile);
    fillContents();
    playEffect(kEntrySound);
}

void ResultLevelRewardEventTarget::releaseUI() {
    TWLResultScreen::releaseUI();
    initMembers();
}

// Either label may be missing from the page; a null one keeps the text the page gave it.
void ResultLevelRewardEventTarget::fillContents() {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    if (m_pGELabelRewardGem != nullptr) {
        m_pGELabelRewardGem->setString(intToString(play->getLevelUpGems()).c_str());
    }
    if (m_pGELabelRewardCoin != nullptr) {
        m_pGELabelRewardCoin->setString(intToString(play->getLevelUpCoins()).c_str());
    }
}

SceneBindingTable ResultLevelRewardEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pGELabelRewardGem", m_pGELabelRewardGem)
        .member("m_pGELabelRewardCoin", m_pGELabelRewardCoin)
        .menuItem("actionOkButtonClick:", &ResultLevelRewardEventTarget::onOk);
}

void ResultLevelRewardEventTarget::onOk(engine::GEObject*) {
    playEffect(kButtonSound);
    TWLSocialUser* user = me();
    // With no signed-in user the level counts as 0.
    const int level = user != nullptr ? user->getLevel() : 0;
    // The flag is never reset by initMembers or releaseUI, so once set it stops this object from
    // asking again on later visits.
    if (!m_ratingAsked && shouldAskForRating(-1, level)) {
        // The prompt decides whether it shows; the next OK leaves.
        m_ratingAsked = true;
        ratingSignificantEvent();
        return;
    }
    // When startScreenChange reports that no wipe ran, the next screen is shown at once.
    if (!startScreenChange()) {
        showNextResultScreen();
    }
}

}  // namespace VRKLibrary
