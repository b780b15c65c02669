#include "game/foundation/TWLSettingDataManager.h"

#include "engine/platform/GEUserDefault.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"

namespace VRKLibrary {

namespace {

void storeSwitch(const char* key, bool on) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setBoolForKey(key, on);
    store->flush();
}

}  // namespace

TWLSettingDataManager::TWLSettingDataManager() {
    loadSettings();
}

void TWLSettingDataManager::loadSettings() {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    if (store->getBoolForKey(kExistKey, false)) {
        // The sound manager takes the sound switches when it is made.
        m_musicEnabled = store->getBoolForKey(kMusicKey, false);
        m_effectsEnabled = store->getBoolForKey(kEffectsKey, false);
        m_tutorialEnabled = store->getBoolForKey(kTutorialKey, false);
        return;
    }
    // A first start switches everything on and writes the switches in one
    // go, the mark that they exist among them: the mark written alone first,
    // a start that ended before the switches left them all to read as off.
    m_musicEnabled = true;
    m_effectsEnabled = true;
    m_tutorialEnabled = true;
    TWLSimpleSoundManager::getInstance()->setBackgroundMusicEnabled(true);
    TWLSimpleSoundManager::getInstance()->setEffectsEnabled(true);
    for (const char* key : {kMusicKey, kEffectsKey, kTutorialKey, kExistKey}) {
        store->setBoolForKey(key, true);
    }
    store->flush();
    TWLTutorialManager::getInstance()->reset(false);
}

void TWLSettingDataManager::setBackgroundMusicEnabled(bool on) {
    m_musicEnabled = on;
    TWLSimpleSoundManager::getInstance()->setBackgroundMusicEnabled(on);
    storeSwitch(kMusicKey, on);
}

void TWLSettingDataManager::setEffectsEnabled(bool on) {
    m_effectsEnabled = on;
    TWLSimpleSoundManager::getInstance()->setEffectsEnabled(on);
    storeSwitch(kEffectsKey, on);
}

void TWLSettingDataManager::setTutorialEnabled(bool on, bool saveEnabled) {
    if (on == m_tutorialEnabled) {
        return;
    }
    m_tutorialEnabled = on;
    storeSwitch(kTutorialKey, on);
    TWLTutorialManager::getInstance()->reset(saveEnabled);
}

}  // namespace VRKLibrary
