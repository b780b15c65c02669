#include <gtest/gtest.h>

#include <vector>

#include "tests/game/foundation/GameServicesTest.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialManager.h"

using VRKLibrary::TWLSettingDataManager;
using VRKLibrary::TWLTutorialManager;

namespace {

class SettingDataManagerTest : public foundationtest::GameServicesTest {
protected:
    TWLSettingDataManager* settings() { return TWLSettingDataManager::getInstance(); }
    std::vector<bool> resets() { return TWLTutorialManager::getInstance()->receivedResets(); }
};

TEST_F(SettingDataManagerTest, AFirstStartSwitchesEverythingOnAndWritesItAtOnce) {
    EXPECT_TRUE(settings()->isBackgroundMusicEnabled());
    EXPECT_TRUE(settings()->isEffectsEnabled());
    EXPECT_TRUE(settings()->isTutorialEnabled());
    EXPECT_EQ(sound.musicVolume, 1.0f);
    EXPECT_EQ(sound.effectsVolume, 1.0f);
    // The first start does not store the player's own tutorial switch.
    EXPECT_EQ(resets(), std::vector<bool>{false});

    // On disk before anything else happens: the process may end at any time.
    for (const char* key : {"ExistSettingData", "BGMSetting", "EffectSetting", "TutorialSetting"}) {
        EXPECT_EQ(storedText(key), "true") << key;
    }
}

TEST_F(SettingDataManagerTest, ALaterStartKeepsTheChangedSwitches) {
    settings()->setBackgroundMusicEnabled(false);
    settings()->setTutorialEnabled(false, true);
    EXPECT_EQ(sound.musicVolume, 0.0f);
    quitGame();
    TWLTutorialManager::getInstance()->clearReceivedResets();
    sound.musicVolume = -1.0f;
    sound.effectsVolume = -1.0f;

    EXPECT_FALSE(settings()->isBackgroundMusicEnabled());
    EXPECT_TRUE(settings()->isEffectsEnabled());
    EXPECT_FALSE(settings()->isTutorialEnabled());
    // Reading the switches on a later start changes nothing and resets nothing.
    EXPECT_EQ(sound.musicVolume, -1.0f);
    EXPECT_TRUE(resets().empty());
    // The sound manager takes them when it is made.
    VRKLibrary::TWLSimpleSoundManager::getInstance();
    EXPECT_EQ(sound.musicVolume, 0.0f);
    EXPECT_EQ(sound.effectsVolume, 1.0f);
    EXPECT_EQ(storedText("BGMSetting"), "false");
    EXPECT_EQ(storedText("TutorialSetting"), "false");
}

TEST_F(SettingDataManagerTest, AMissingSwitchOfAnEarlierStartReadsAsOff) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setBoolForKey("ExistSettingData", true);
    store->setBoolForKey("BGMSetting", true);
    store->setBoolForKey("EffectSetting", true);
    store->flush();

    EXPECT_TRUE(settings()->isBackgroundMusicEnabled());
    EXPECT_TRUE(settings()->isEffectsEnabled());
    EXPECT_FALSE(settings()->isTutorialEnabled());
    EXPECT_EQ(storedText("TutorialSetting"), "<missing>");
}

TEST_F(SettingDataManagerTest, OnlyARealTutorialChangeResetsTheTutorial) {
    settings();
    TWLTutorialManager::getInstance()->clearReceivedResets();

    settings()->setTutorialEnabled(true, true);
    EXPECT_TRUE(resets().empty());

    settings()->setTutorialEnabled(false, true);
    settings()->setTutorialEnabled(false, false);
    settings()->setTutorialEnabled(true, false);
    EXPECT_EQ(resets(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(settings()->isTutorialEnabled());
    EXPECT_EQ(storedText("TutorialSetting"), "true");
}

TEST_F(SettingDataManagerTest, TheSoundSwitchesReachTheSoundManagerAndTheStore) {
    settings()->setEffectsEnabled(false);
    EXPECT_EQ(sound.effectsVolume, 0.0f);
    EXPECT_FALSE(settings()->isEffectsEnabled());
    EXPECT_EQ(storedText("EffectSetting"), "false");

    settings()->setBackgroundMusicEnabled(false);
    VRKLibrary::TWLSimpleSoundManager::getInstance()->setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(sound.musicVolume, 0.0f);
    settings()->setBackgroundMusicEnabled(true);
    EXPECT_EQ(sound.musicVolume, 1.0f);
    EXPECT_EQ(storedText("BGMSetting"), "true");
}

TEST_F(SettingDataManagerTest, TheSoundManagerMadeFirstGetsTheFirstStartSwitches) {
    VRKLibrary::TWLSimpleSoundManager* sounds = VRKLibrary::TWLSimpleSoundManager::getInstance();
    EXPECT_TRUE(sounds->isBackgroundMusicEnabled());
    EXPECT_EQ(sound.musicVolume, 1.0f);
    EXPECT_EQ(sound.effectsVolume, 1.0f);
    EXPECT_TRUE(settings()->isEffectsEnabled());
    EXPECT_EQ(storedText("ExistSettingData"), "true");
}

}  // namespace
