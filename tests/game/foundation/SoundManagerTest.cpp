/*
 * Exercises TWLSimpleSoundManager on top of the shared game-services fixture, judging it by the
 * calls and volumes recorded in the fixture's sound member. The manager maps sound keys to files
 * through a table built by ensureSoundTable. The tests cover the .ogg and .m4a tables chosen by
 * platform mode, the preloading done while building, the repeat limit on jelly pickups, the music
 * and effects switches, downloaded copies that replace shipped files, and the switches read from
 * the store when the manager is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/foundation/GameServicesTest.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/TWLSimpleSoundManager.h"

using VRKLibrary::TWLSimpleSoundManager;
using VRKLibrary::VRKSimpleSoundManager;

namespace {

using Calls = std::vector<std::string>;

class SoundManagerTest : public foundationtest::GameServicesTest {
protected:
    TWLSimpleSoundManager* manager() { return TWLSimpleSoundManager::getInstance(); }

    // The start-up data loading builds the table once.
    TWLSimpleSoundManager* managerWithTable() {
        // With false the table is built only if missing; passing true rebuilds it, as the
        // downloaded-copy test shows.
        manager()->ensureSoundTable(false);
        // The preload calls made while building are taken away so each test's expectations list
        // only its own calls.
        sound.takeCalls();
        return manager();
    }
};

TEST_F(SoundManagerTest, ThisPlatformPlaysTheOggTableAndPreloadsTheRunAndResultEffects) {
    manager()->ensureSoundTable(false);
    EXPECT_TRUE(manager()->isSoundTableBuilt());
    // Of the 49 rows only the 29 files listed below are preloaded; r_unlock.ogg appearing three
    // times shows that preloading goes row by row, not by distinct file.
    EXPECT_EQ(manager()->getSoundCount(), 49u);
    const Calls expected = {
        "preloadEffect SoundData/ui_1.ogg",         "preloadEffect SoundData/ui_2.ogg",
        "preloadEffect SoundData/g_start.ogg",      "preloadEffect SoundData/r_page.ogg",
        "preloadEffect SoundData/r_score.ogg",      "preloadEffect SoundData/r_extrascore.ogg",
        "preloadEffect SoundData/r_newrecord.ogg",  "preloadEffect SoundData/r_passed.ogg",
        "preloadEffect SoundData/r_medal.ogg",      "preloadEffect SoundData/r_levelup.ogg",
        "preloadEffect SoundData/r_unlock.ogg",     "preloadEffect SoundData/r_unlock.ogg",
        "preloadEffect SoundData/r_unlock.ogg",     "preloadEffect SoundData/g_end.ogg",
        "preloadEffect SoundData/g_jelly.ogg",      "preloadEffect SoundData/g_alphabet.ogg",
        "preloadEffect SoundData/g_ijelly.ogg",     "preloadEffect SoundData/g_coin.ogg",
        "preloadEffect SoundData/g_alphabet.ogg",   "preloadEffect SoundData/g_combo.ogg",
        "preloadEffect SoundData/g_obs3.ogg",       "preloadEffect SoundData/g_obs2.ogg",
        "preloadEffect SoundData/g_obs1.ogg",       "preloadEffect SoundData/i_feverin.ogg",
        "preloadEffect SoundData/i_invincible.ogg", "preloadEffect SoundData/i_giant.ogg",
        "preloadEffect SoundData/i_magnet.ogg",     "preloadEffect SoundData/i_coin.ogg",
        "preloadEffect SoundData/i_jelly.ogg",
    };
    EXPECT_EQ(sound.takeCalls(), expected);

    // A second call leaves the table (and the preloaded sounds) alone.
    manager()->ensureSoundTable(false);
    EXPECT_TRUE(sound.takeCalls().empty());
}

TEST_F(SoundManagerTest, TheOtherPlatformPlaysTheM4aTableWithoutPreloading) {
    // Mode 1 selects the .m4a table: the same 49 keys, but building it preloads nothing.
    g_devicePlatformMode = 1;
    manager()->ensureSoundTable(false);
    EXPECT_EQ(manager()->getSoundCount(), 49u);
    EXPECT_TRUE(sound.takeCalls().empty());
    const struct Row {
        const char* key;
        const char* file;
    } rows[] = {
        {"SoundBgm_LobbyBgm", "bgm_lobby.m4a"},          {"SoundEff_GetBearJelly", "g_alphabet.m4a"},
        {"SoundEff_item02_Start", "g_ijelly.m4a"},       {"Char_Land_Gigantic", "g_giantland.m4a"},
        {"Char_Jump_ch01", "ch01jump.m4a"},              {"Char_Slide_ch07", "ch07slide.m4a"},
        {"Result_Tip", "r_unlock.m4a"},                  {"Result_AdditionalScore", "r_extrascore.m4a"},
    };
    for (const Row& row : rows) {
        // getFileName gives the bare file name; the SoundData/ folder appears only in the paths
        // handed to the sound calls.
        EXPECT_EQ(manager()->getFileName(row.key), row.file) << row.key;
    }
    // There is no ch08 row, so this character key resolves to an empty name.
    EXPECT_EQ(manager()->getFileName("Char_Jump_ch08"), "");
}

TEST_F(SoundManagerTest, AJellyPickupPlaysOncePerIntervalAndOtherEffectsEveryTime) {
    TWLSimpleSoundManager* sounds = managerWithTable();
    // The first jelly pickup plays and starts that key's interval.
    const unsigned int first = sounds->playEffect("SoundEff_GetJelly");
    EXPECT_NE(first, VRKSimpleSoundManager::kRefusedSoundId);
    EXPECT_EQ(sounds->playEffect("SoundEff_GetJelly"), 0xFFFFFFFFu);
    // Each key keeps its own time, also when two keys share a file.
    EXPECT_NE(sounds->playEffect("SoundEff_GetBearJelly"), VRKSimpleSoundManager::kRefusedSoundId);
    EXPECT_NE(sounds->playEffect("SoundEff_GetAlphabetJelly"), VRKSimpleSoundManager::kRefusedSoundId);
    // UI buttons have no interval, so two plays in a row both reach the sound calls.
    EXPECT_NE(sounds->playEffect("SoundEff_UIButton"), VRKSimpleSoundManager::kRefusedSoundId);
    EXPECT_NE(sounds->playEffect("SoundEff_UIButton"), VRKSimpleSoundManager::kRefusedSoundId);
    EXPECT_EQ(sound.takeCalls(), (Calls{"playEffect SoundData/g_jelly.ogg", "playEffect SoundData/g_alphabet.ogg",
                                        "playEffect SoundData/g_alphabet.ogg", "playEffect SoundData/ui_1.ogg",
                                        "playEffect SoundData/ui_1.ogg"}));

    // The clock follows the engine's frames: the next frame plays again.
    stepFrame(0.005f);
    // 0.005 seconds after the first pickup the interval is still running, so this pickup is
    // refused and records no call.
    EXPECT_EQ(sounds->playEffect("SoundEff_GetJelly"), VRKSimpleSoundManager::kRefusedSoundId);
    stepFrame(0.005f);
    stepFrame(kFrame);
    // Two steps of 0.005 and one of kFrame put the clock at 0.01 + kFrame, past the interval.
    EXPECT_NEAR(sounds->getClock(), 0.01f + kFrame, 1e-6f);
    // The second argument asks for a loop, which appears as a trailing loop in the recorded call.
    EXPECT_NE(sounds->playEffect("SoundEff_GetJelly", true), VRKSimpleSoundManager::kRefusedSoundId);
    EXPECT_EQ(sound.takeCalls(), Calls{"playEffect SoundData/g_jelly.ogg loop"});
}

TEST_F(SoundManagerTest, MusicSwitchedOffStaysSilentUntilSwitchedOn) {
    TWLSimpleSoundManager* sounds = managerWithTable();
    sounds->setBackgroundMusicEnabled(false);
    EXPECT_EQ(sound.musicVolume, 0.0f);
    sounds->setBackgroundMusicVolume(0.5f);
    // While music is off, the volume reads 0 whatever is set.
    EXPECT_EQ(sounds->getBackgroundMusicVolume(), 0.0f);
    sounds->playBackgroundMusic("SoundBgm_MainGameBgm");
    EXPECT_EQ(sound.musicVolume, 0.0f);
    // Music still starts while off; it plays at volume 0 and counts as playing.
    EXPECT_TRUE(sounds->isBackgroundMusicPlaying());
    EXPECT_EQ(sound.takeCalls(), Calls{"playBackgroundMusic SoundData/bgm_main.ogg loop"});

    sounds->setBackgroundMusicEnabled(true);
    // Switching on gives full volume, not the 0.5 set while off.
    EXPECT_EQ(sounds->getBackgroundMusicVolume(), 1.0f);
    sounds->setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(sound.musicVolume, 0.25f);
    // Music that starts again starts at full volume.
    sounds->playBackgroundMusic("SoundBgm_FeverModeBgm");
    // Starting another track resets the volume to 1, dropping the 0.25.
    EXPECT_EQ(sound.musicVolume, 1.0f);

    sounds->pauseBackgroundMusic();
    sounds->resumeBackgroundMusic();
    sounds->stopBackgroundMusic();
    EXPECT_FALSE(sounds->isBackgroundMusicPlaying());
    sounds->preloadBackgroundMusic("SoundBgm_LobbyBgm");
    // Pause, resume, stop and preload are passed through one call each, in order; the preload is
    // given the file path too.
    EXPECT_EQ(sound.takeCalls(), (Calls{"playBackgroundMusic SoundData/bgm_fever.ogg loop", "pauseBackgroundMusic",
                                        "resumeBackgroundMusic", "stopBackgroundMusic",
                                        "preloadBackgroundMusic SoundData/bgm_lobby.ogg"}));
}

TEST_F(SoundManagerTest, EffectsSwitchedOffKeepPlayingSilently) {
    TWLSimpleSoundManager* sounds = managerWithTable();
    sounds->setEffectsEnabled(false);
    EXPECT_EQ(sound.effectsVolume, 0.0f);
    const unsigned int id = sounds->playEffect("SoundEff_CrashWithBody");
    // An effect played while effects are off still gets a real id, so the id calls below act on
    // it.
    EXPECT_NE(id, VRKSimpleSoundManager::kRefusedSoundId);
    EXPECT_NE(id, 0u);
    sounds->pauseEffect(id);
    sounds->resumeEffect(id);
    sounds->stopEffect(id);
    sounds->pauseAllEffects();
    sounds->resumeAllEffects();
    sounds->stopAllEffects();
    sounds->unloadEffect("SoundEff_CrashWithBody");
    const std::string number = std::to_string(id);
    // Calls by id carry the id in decimal; unloadEffect is given the key and passes on its file
    // path.
    EXPECT_EQ(sound.takeCalls(), (Calls{"playEffect SoundData/g_obs3.ogg", "pauseEffect " + number,
                                        "resumeEffect " + number, "stopEffect " + number, "pauseAllEffects",
                                        "resumeAllEffects", "stopAllEffects", "unloadEffect SoundData/g_obs3.ogg"}));
    sounds->setEffectsEnabled(true);
    EXPECT_EQ(sound.effectsVolume, 1.0f);
}

TEST_F(SoundManagerTest, AKeyWithoutARowPlaysTheFileOfItsName) {
    TWLSimpleSoundManager* sounds = managerWithTable();
    // A key with no row is used as the file name itself and placed under SoundData/.
    sounds->playEffect("extra_sound.ogg");
    EXPECT_EQ(sounds->getFileName("extra_sound.ogg"), "extra_sound.ogg");
    // An empty key gives an empty path rather than the bare folder.
    EXPECT_EQ(sounds->getSoundPath(""), "");
    EXPECT_EQ(sound.takeCalls(), Calls{"playEffect SoundData/extra_sound.ogg"});
}

TEST_F(SoundManagerTest, AKeyPlayedBeforeTheTableIsBuiltIsReplacedByItsRow) {
    TWLSimpleSoundManager* sounds = manager();
    EXPECT_FALSE(sounds->isSoundTableBuilt());
    // Whatever this early play resolves to is not kept: once the table is built the same key plays
    // its row's file.
    sounds->playEffect("SoundEff_UIButton");
    sounds->ensureSoundTable(false);
    sound.takeCalls();
    sounds->playEffect("SoundEff_UIButton");
    EXPECT_EQ(sound.takeCalls(), Calls{"playEffect SoundData/ui_1.ogg"});
}

TEST_F(SoundManagerTest, ADownloadedCopyWinsAndIsKeptFromTheKeysFirstUse) {
    // data.write returns the full path of the written copy, which is the path the manager must
    // report and play.
    const std::string copy = data.write("Documents/DnModule/g_coin.ogg", "downloaded");
    const std::string characterCopy = data.write("Documents/DnModule/ch03jump.ogg", "downloaded");
    TWLSimpleSoundManager* sounds = managerWithTable();
    sounds->playEffect("SoundEff_GetCoinJelly");
    // Character sounds look in the same download folder.
    sounds->playEffect("Char_Jump_ch03");
    EXPECT_EQ(sounds->getFullPath("SoundEff_GetCoinJelly"), copy);

    // A key first used (here: preloaded) before its copy arrived keeps its
    // shipped file ...
    data.write("Documents/DnModule/g_end.ogg", "downloaded later");
    // SoundEff_GameEnd was first used when the table preloaded it, so its shipped path stays.
    sounds->playEffect("SoundEff_GameEnd");
    // ... and a copy in a folder of the same name is not a sound.
    data.write("Documents/DnModule/ui_2.ogg/inner", "");
    sounds->playEffect("SoundEff_UIEquipmentButton");
    EXPECT_EQ(sound.takeCalls(), (Calls{"playEffect " + copy, "playEffect " + characterCopy,
                                        "playEffect SoundData/g_end.ogg", "playEffect SoundData/ui_2.ogg"}));

    // A new table resolves again.
    sounds->ensureSoundTable(true);
    sound.takeCalls();
    sounds->playEffect("SoundEff_GameEnd");
    EXPECT_EQ(sound.takeCalls(), Calls{"playEffect " + data / "Documents/DnModule/g_end.ogg"});
}

TEST_F(SoundManagerTest, TheManagerStartsWithTheStoredSwitches) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    store->setBoolForKey("ExistSettingData", true);
    store->setBoolForKey("BGMSetting", false);
    store->setBoolForKey("EffectSetting", true);
    // Stored switches: music off, effects on, flushed before the manager exists.
    store->flush();

    TWLSimpleSoundManager* sounds = manager();
    EXPECT_FALSE(sounds->isBackgroundMusicEnabled());
    EXPECT_EQ(sound.musicVolume, 0.0f);
    EXPECT_EQ(sound.effectsVolume, 1.0f);
    // Creation reads the switches but leaves the table unbuilt.
    EXPECT_FALSE(sounds->isSoundTableBuilt());
}

}  // namespace
