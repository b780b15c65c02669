/*
 * Provides the shared base for result screens. loadPage reads the main scene onto layer 1, then
 * the confetti and the screen-change wipe onto layer 2. Only the wipe's timeline manager gets this
 * screen as its delegate. When the sequence named by m_closingTimeline ends, the screen asks
 * TWLResultShowManager for the next screen. leave() starts that wipe, or moves on at once when
 * there is none. loadScene retains the timeline managers, and releaseTimelines lets them go.
 */
#include "game/screens/TWLResultScreen.h"

#include <cstring>

#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GEMenuItem.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/TWLResultShowManager.h"

namespace VRKLibrary {

TWLResultScreen::TWLResultScreen() = default;

TWLResultScreen::~TWLResultScreen() {
    // releaseTimelines nulls each pointer, so running it here after releaseUI releases nothing
    // twice.
    releaseTimelines(m_confettiTimelines);
    releaseTimelines(m_screenChangeTimelines);
}

void TWLResultScreen::initMembers() {
    m_mainRoot = nullptr;
    m_confettiRoot = nullptr;
    m_screenChangeRoot = nullptr;
}

void TWLResultScreen::onFixedUpdate(float) {}

void TWLResultScreen::onSequenceFinished(const char* name) {
    // The names are compared by content, so a page may point m_closingTimeline at another sequence
    // name.
    if (name != nullptr && std::strcmp(name, m_closingTimeline) == 0) {
        showNextResultScreen();
    }
}

void TWLResultScreen::releaseUI() {
    releaseTimelines(m_confettiTimelines);
    releaseTimelines(m_screenChangeTimelines);
    m_mainRoot = nullptr;
    m_confettiRoot = nullptr;
    m_screenChangeRoot = nullptr;
    releaseAllObjects();
    // The base release runs last, after this screen's own timelines and roots are gone.
    BlankET::releaseUI();
}

bool TWLResultScreen::startScreenChange() {
    if (m_screenChangeRoot == nullptr) {
        return false;
    }
    // A second press returns true without replaying the wipe, so leave() does not skip ahead to
    // the next screen.
    if (m_screenChangeStarted) {
        return true;
    }
    m_screenChangeRoot->setVisible(true);
    if (m_screenChangeTimelines != nullptr) {
        m_screenChangeTimelines->playSequence(m_closingTimeline);
    }
    m_screenChangeStarted = true;
    // The sound plays only on the first start, because every later call returns earlier.
    playEffect(kScreenChangeSound);
    return true;
}

void TWLResultScreen::showNextResultScreen() {
    TWLResultShowManager::showScreen(TWLResultShowManager::getInstance()->nextEventTargetId());
}

engine::GENode* TWLResultScreen::loadScene(const char* file, int layer,
                                           engine::extension::GEBAnimationManager** timelines) {
    const SceneLayout layout = SceneLayout::load(file, this, getLayer(layer), "the page goes on without it");
    engine::GENode* root = layout.root();
    if (root == nullptr) {
        return nullptr;
    }
    if (timelines != nullptr) {
        *timelines = layout.timelines();
        if (*timelines != nullptr) {
            (*timelines)->retain();
        }
    }
    return root;
}

void TWLResultScreen::loadConfetti() {
    // Any earlier manager is let go before the pointer is overwritten by the new read.
    releaseTimelines(m_confettiTimelines);
    m_confettiRoot = loadScene(kConfettiFile, kFrontLayer, &m_confettiTimelines);
    if (m_confettiTimelines != nullptr) {
        m_confettiTimelines->playSequence(kConfettiTimeline);
    }
}

void TWLResultScreen::loadScreenChange(bool playOpening) {
    releaseTimelines(m_screenChangeTimelines);
    m_screenChangeRoot = loadScene(kScreenChangeFile, kFrontLayer, &m_screenChangeTimelines);
    if (m_screenChangeTimelines != nullptr) {
        // Only the wipe's sequence ends reach onSequenceFinished; the confetti has no delegate.
        m_screenChangeTimelines->setDelegate(this);
        if (playOpening) {
            m_screenChangeTimelines->playSequence(kOpeningTimeline);
        }
    }
}

void TWLResultScreen::loadPage(const char* mainFile) {
    // The flag is cleared so a freshly loaded page can start its wipe again.
    m_screenChangeStarted = false;
    m_mainRoot = loadScene(mainFile, kMainLayer, nullptr);
    loadConfetti();
    // The wipe is read after the confetti on the same layer, so it draws over the confetti and the
    // main scene.
    loadScreenChange(true);
}

void TWLResultScreen::leave() {
    playEffect(kButtonSound);
    if (!startScreenChange()) {
        showNextResultScreen();
    }
}

void TWLResultScreen::releaseTimelines(engine::extension::GEBAnimationManager*& timelines) {
    if (timelines != nullptr) {
        // The delegate is cleared before release, so a manager still held elsewhere stops calling
        // back into this screen.
        timelines->setDelegate(nullptr);
        timelines->release();
        timelines = nullptr;
    }
}

TWLSocialUser* TWLResultScreen::me() {
    return TWLSocialManager::getInstance()->getMe();
}

TWLSocialUser* TWLResultScreen::sharingUser() {
    TWLSocialUser* user = me();
    // Only a Facebook login that also has login data may share.
    if (user == nullptr || user->getLoginData() == nullptr ||
        user->getLoginType() != VRKSocialLoginData::kLoginTypeFacebook) {
        return nullptr;
    }
    return user;
}

void TWLResultScreen::disableShareUnlessSocialNetwork(engine::GENode* shareItem) {
    auto* item = dynamic_cast<engine::GEMenuItem*>(shareItem);
    // Without a player there is nothing to decide yet: the button stays as the file has it.
    if (item == nullptr || me() == nullptr) {
        return;
    }
    if (sharingUser() == nullptr) {
        // A logged-in player with another login type gets a disabled share button.
        item->setEnabled(false);
    }
}

std::string TWLResultScreen::characterName(TWLSocialUser* user) {
    if (user == nullptr) {
        return std::string();
    }
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(user->getLastUsedCharacterSeq());
    // The result is empty when there is no user or no equipment record for the last used
    // character.
    return record != nullptr ? record->name : std::string();
}

void TWLResultScreen::playEffect(const char* sound) {
    TWLSimpleSoundManager::getInstance()->playEffect(sound, false);
}

}  // namespace VRKLibrary
