/*
 * Shows the medal for the player's place among friends and can post that place to the feed.
 * buildUI loads the page, then keeps visible only the medal sprite whose index matches the
 * zero-based rank from the social manager. onShare posts the same rank plus one, and onNoThanks
 * leaves.
 */
#include "game/screens/ResultMedalEventTarget.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLFacebookShareManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

ResultMedalEventTarget::ResultMedalEventTarget() {
    ResultMedalEventTarget::initMembers();
}

ResultMedalEventTarget::~ResultMedalEventTarget() = default;

void ResultMedalEventTarget::initMembers() {
    TWLResultScreen::initMembers();
    // The page binds each of the three slots under its own name, so all three are cleared here.
    for (engine::GESprite*& medal : m_pGESpriteMedal) {
        medal = nullptr;
    }
    m_pMenuItemShare = nullptr;
}

void ResultMedalEventTarget::buildUI() {
    initMembers();
    loadPage(kMainFile);
    const int position = TWLSocialManager::getInstance()->getMyRank();
    for (int i = 0; i < kMedalCount; ++i) {
        if (m_pGESpriteMedal[i] != nullptr) {
            // Rank 0 shows the first medal and hides the other two; a rank outside 0–2 hides all
            // three.
            m_pGESpriteMedal[i]->setVisible(position == i);
        }
    }
    disableShareUnlessSocialNetwork(m_pMenuItemShare);
    playEffect(kEntrySound);
}

void ResultMedalEventTarget::releaseUI() {
    TWLResultScreen::releaseUI();
    initMembers();
}

SceneBindingTable ResultMedalEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pGESpriteMedal1", m_pGESpriteMedal[0])
        .member("m_pGESpriteMedal2", m_pGESpriteMedal[1])
        .member("m_pGESpriteMedal3", m_pGESpriteMedal[2])
        .member("m_pMenuItemShare", m_pMenuItemShare)
        .menuItem("actionNoThanksButtonClick:", &ResultMedalEventTarget::onNoThanks)
        .menuItem("actionShareButtonClick:", &ResultMedalEventTarget::onShare);
}

void ResultMedalEventTarget::onNoThanks(engine::GEObject*) {
    leave();
}

void ResultMedalEventTarget::onShare(engine::GEObject*) {
    playEffect(kButtonSound);
    TWLSocialUser* user = sharingUser();
    if (user == nullptr) {
        return;
    }
    // The rank is read again at share time rather than kept from buildUI.
    const int position = TWLSocialManager::getInstance()->getMyRank();
    // The zero-based rank becomes a place, so rank 1 is posted as place 2. Without a sharing user
    // nothing is posted.
    TWLFacebookShareManager::getInstance()->postRank(position + 1, user->getNickName(), characterName(user),
                                                     TWLMainGamePlayDataManager::getInstance()->getFinalScore());
}

}  // namespace VRKLibrary
