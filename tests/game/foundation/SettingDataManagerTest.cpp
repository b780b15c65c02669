#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/foundation/GameServicesTest.h"
#include "tests/support/FileReplacements.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialManager.h"

using VRKLibrary::TWLSettingDataManager;
using VRKLibrary::TWLTutorialManager;

namespace {

class SettingDataManagerTest : public foundationtest::GameServicesTest {
protected:
    TWLSettingDataManager* settings() { return TWLSettingDataManager::getInstance(); }
    // The tutorial's records of the player (nobody is logged in: member 0).
    static std::string learnedRecord() { return storedText("T_TTRLARDLRN_0"); }
    static std::string flagRecord() { return storedText("T_TTRLOOFST_0"); }
    static void storeLearned(const char* text) {
        engine::GEUserDefault::sharedUserDefault()->setStringForKey("T_TTRLARDLRN_0", text);
        TWLTutorialManager::getInstance()->loadLearnedTips();
    }
};

TEST_F(SettingDataManagerTest, AFirstStartSwitchesEverythingOnAndWritesItAtOnce) {
    // The store's file is made first.
    engine::GEUserDefault::sharedUserDefault();
    testsupport::FileReplacements writes(
        std::filesystem::path(engine::GEUserDefault::getXMLFilePath()).parent_path().string(),
        engine::GEUserDefault::kFileName);
    ASSERT_TRUE(writes.watching());
    EXPECT_TRUE(settings()->isBackgroundMusicEnabled());
    EXPECT_TRUE(settings()->isEffectsEnabled());
    EXPECT_TRUE(settings()->isTutorialEnabled());
    EXPECT_EQ(sound.musicVolume, 1.0f);
    EXPECT_EQ(sound.effectsVolume, 1.0f);
    // The first start empties the learned tips but does not store the player's own switch.
    EXPECT_EQ(learnedRecord(), "");
    EXPECT_EQ(flagRecord(), "<missing>");

    // On disk before anything else happens: the process may end at any time.
    for (const char* key : {"ExistSettingData", "BGMSetting", "EffectSetting", "TutorialSetting"}) {
        EXPECT_EQ(storedText(key), "true") << key;
    }
    // One write holds the switches with the mark that they exist, one the
    // emptied learned tips: a start that ends between them starts afresh.
    EXPECT_EQ(writes.count(), 2);
}

TEST_F(SettingDataManagerTest, ALaterStartKeepsTheChangedSwitches) {
    settings()->setBackgroundMusicEnabled(false);
    settings()->setTutorialEnabled(false, true);
    EXPECT_EQ(sound.musicVolume, 0.0f);
    quitGame();
    storeLearned("2 ");
    sound.musicVolume = -1.0f;
    sound.effectsVolume = -1.0f;

    EXPECT_FALSE(settings()->isBackgroundMusicEnabled());
    EXPECT_TRUE(settings()->isEffectsEnabled());
    EXPECT_FALSE(settings()->isTutorialEnabled());
    // Reading the switches on a later start changes nothing and resets nothing.
    EXPECT_EQ(sound.musicVolume, -1.0f);
    EXPECT_EQ(learnedRecord(), "2 ");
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
    storeLearned("1 401 ");

    settings()->setTutorialEnabled(true, true);
    EXPECT_EQ(learnedRecord(), "1 401 ");
    EXPECT_EQ(flagRecord(), "<missing>");

    // Off with the flag: the learned tips go and the player's switch follows.
    settings()->setTutorialEnabled(false, true);
    EXPECT_EQ(learnedRecord(), "");
    EXPECT_EQ(flagRecord(), "0");
    storeLearned("3 ");
    settings()->setTutorialEnabled(false, false);
    EXPECT_EQ(learnedRecord(), "3 ");
    // On without the flag: the tips go, the player's switch stays.
    settings()->setTutorialEnabled(true, false);
    EXPECT_EQ(learnedRecord(), "");
    EXPECT_EQ(flagRecord(), "0");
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
