/*
 * Builds the game's sound table from two fixed row lists, with generated per-character rows
 * between them. The file extension is picked from the device-platform mode, and the listed effects
 * are preloaded in the ".ogg" mode. The constructor copies the music and effects switches from the
 * settings manager. getSoundPath prefers a downloaded copy of a key's file over the sound folder.
 */
#include "game/foundation/TWLSimpleSoundManager.h"

#include "engine/platform/TerminationRequest.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/VRKFileUtils.h"

namespace VRKLibrary {

namespace {

// One table row: the key the game plays by, the file's base name, and the minimum seconds between
// plays of that key, with 0 for no limit.
struct SoundRow {
    const char* key;
    // The file name without its extension, which depends on the platform.
    const char* baseName;
    float interval;
};

// Jelly pickups may come many to a frame: each plays at most once per 0.01 s.
constexpr float kJellyInterval = 0.01f;

// Rows added before the character sounds. Keys may share a file: SoundEff_GetBearJelly and
// SoundEff_GetAlphabetJelly both use g_alphabet.
constexpr SoundRow kRowsBeforeCharacters[] = {
    {"SoundBgm_LobbyBgm", "bgm_lobby", 0.0f},
    {"SoundBgm_MainGameBgm", "bgm_main", 0.0f},
    {"SoundBgm_FeverModeBgm", "bgm_fever", 0.0f},
    {"SoundEff_UIButton", "ui_1", 0.0f},
    {"SoundEff_UIEquipmentButton", "ui_2", 0.0f},
    {"SoundEff_GameStart", "g_start", 0.0f},
    {"SoundEff_GameEnd", "g_end", 0.0f},
    {"SoundEff_GetJelly", "g_jelly", kJellyInterval},
    {"SoundEff_GetBearJelly", "g_alphabet", kJellyInterval},
    {"SoundEff_GetItemJelly", "g_ijelly", kJellyInterval},
    {"SoundEff_GetCoinJelly", "g_coin", kJellyInterval},
    {"SoundEff_GetAlphabetJelly", "g_alphabet", kJellyInterval},
    {"SoundEff_BonusCombo", "g_combo", 0.0f},
    {"SoundEff_CrashWithShield", "g_obs1", 0.0f},
    {"SoundEff_CrashWithPower", "g_obs2", 0.0f},
    {"SoundEff_CrashWithBody", "g_obs3", 0.0f},
    {"SoundEff_FeverMode_Start", "i_feverin", 0.0f},
    {"SoundEff_item02_Start", "g_ijelly", 0.0f},
    {"SoundEff_item03_Loop", "i_invincible", 0.0f},
    {"SoundEff_item04_Start", "i_giant", 0.0f},
    {"SoundEff_item05_Loop", "i_magnet", 0.0f},
    {"SoundEff_item06_Start", "i_coin", 0.0f},
    {"SoundEff_item07_Start", "i_jelly", 0.0f},
    {"Char_Jump_Gigantic", "g_giantjump", 0.0f},
    {"Char_Land_Gigantic", "g_giantland", 0.0f},
};

// Characters numbered 1 to 7 get one jump and one slide sound each, giving 14 rows between the two
// lists.
constexpr int kCharacterCount = 7;

// Rows added after the character sounds; the last three keys share r_unlock.
constexpr SoundRow kRowsAfterCharacters[] = {
    {"Result_ScreenChange", "r_page", 0.0f},
    {"Result_MyScore", "r_score", 0.0f},
    {"Result_AdditionalScore", "r_extrascore", 0.0f},
    {"Result_NewRecord", "r_newrecord", 0.0f},
    {"Result_DefeatFriend", "r_passed", 0.0f},
    {"Result_Medal", "r_medal", 0.0f},
    {"Result_LevelUp", "r_levelup", 0.0f},
    {"Result_LevelReward", "r_unlock", 0.0f},
    {"Result_LevelUnlock", "r_unlock", 0.0f},
    {"Result_Tip", "r_unlock", 0.0f},
};

// Music, character sounds and "SoundEff_item02_Start" load on first play.
constexpr const char* kPreloadedEffects[] = {
    "SoundEff_UIButton",        "SoundEff_UIEquipmentButton", "SoundEff_GameStart",
    "Result_ScreenChange",      "Result_MyScore",             "Result_AdditionalScore",
    "Result_NewRecord",         "Result_DefeatFriend",        "Result_Medal",
    "Result_LevelUp",           "Result_LevelReward",         "Result_LevelUnlock",
    "Result_Tip",               "SoundEff_GameEnd",           "SoundEff_GetJelly",
    "SoundEff_GetBearJelly",    "SoundEff_GetItemJelly",      "SoundEff_GetCoinJelly",
    "SoundEff_GetAlphabetJelly", "SoundEff_BonusCombo",       "SoundEff_CrashWithBody",
    "SoundEff_CrashWithPower",  "SoundEff_CrashWithShield",   "SoundEff_FeverMode_Start",
    "SoundEff_item03_Loop",     "SoundEff_item04_Start",      "SoundEff_item05_Loop",
    "SoundEff_item06_Start",    "SoundEff_item07_Start",
};

}  // namespace

// The switches are taken from the settings once, here; later changes reach this manager through
// the settings manager's setters.
TWLSimpleSoundManager::TWLSimpleSoundManager() {
    TWLSettingDataManager* settings = TWLSettingDataManager::getInstance();
    setBackgroundMusicEnabled(settings->isBackgroundMusicEnabled());
    setEffectsEnabled(settings->isEffectsEnabled());
}

void TWLSimpleSoundManager::registerSounds() {
    // Clearing first means every call rebuilds the table from nothing.
    clearSoundTable();
    // Mode 2 selects the ".ogg" files; any other mode, 1 included, selects ".m4a".
    const bool oggTable = TWLAppConfig::getDevicePlatformMode() == TWLAppConfig::kDevicePlatformModeLinux;
    const std::string extension = oggTable ? ".ogg" : ".m4a";

    for (const SoundRow& row : kRowsBeforeCharacters) {
        addSound(row.key, row.baseName + extension, row.interval);
    }
    for (int character = 1; character <= kCharacterCount; ++character) {
        // Builds ch01 to ch07 from a single digit character, which only works while
        // kCharacterCount stays below 10. For example, character 3 gives the keys Char_Jump_ch03
        // and Char_Slide_ch03, with the files ch03jump.ogg and ch03slide.ogg.
        const std::string id = std::string("ch0") + static_cast<char>('0' + character);
        addSound("Char_Jump_" + id, id + "jump" + extension, 0.0f);
        addSound("Char_Slide_" + id, id + "slide" + extension, 0.0f);
    }
    for (const SoundRow& row : kRowsAfterCharacters) {
        addSound(row.key, row.baseName + extension, row.interval);
    }
    // With the ".m4a" table nothing is preloaded here.
    if (oggTable) {
        preloadEffects();
    }
}

void TWLSimpleSoundManager::preloadEffects() {
    // Keys are preloaded in this list's order, which differs from the table's order.
    for (const char* key : kPreloadedEffects) {
        // A request to end the game is not kept waiting by the rest of the sounds.
        if (engine::TerminationRequest::isRequested()) {
            return;
        }
        preloadEffect(key);
    }
}

std::string TWLSimpleSoundManager::getSoundPath(const std::string& key) {
    // An empty key maps to no path, without any lookup.
    if (key.empty()) {
        return std::string();
    }
    const std::string& fileName = getFileName(key);
    // An answer equal to the file name is taken to mean there is no downloaded copy.
    const std::string downloaded = VRKFileUtils::getInstance()->resolveDownloadPath(fileName);
    if (downloaded != fileName) {
        return downloaded;
    }
    // For example, the key SoundEff_UIButton in the ".ogg" table gives SoundData/ui_1.ogg.
    return kSoundFolder + fileName;
}

}  // namespace VRKLibrary
