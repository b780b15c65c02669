#pragma once

#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/account/PlayerSupport.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "tests/support/GameState.h"

namespace runtest {

// Descriptions every equipment record needs; the tests give what they are about.
inline std::string equipment(const std::string& id, const std::string& abilities) {
    return "\"" + id + "\": {\"EquipmentName\": \"e" + id + "\", \"ResourceKeyString\": \"r" + id +
           "\", \"RequiredLevel\": 1, \"PurchaseType\": 1, " + abilities +
           ", \"BriefDescription\": \"b\", \"UnlockedDescription\": \"u\", \"DetailDescription\": \"d\"}";
}

inline std::string ability(int slot, int id, int subKey, int value) {
    const std::string n = std::to_string(slot);
    return "\"Id_" + n + "\": " + std::to_string(id) + ", \"SubKey_" + n + "\": " + std::to_string(subKey) +
           ", \"Value_" + n + "\": " + std::to_string(value);
}

// Characters 1 to 7, pets 101 and 102, boosts 201 to 203, each with the
// abilities its comment gives.
inline std::string equipmentTable() {
    const std::string none = R"("Id_1": 0, "Id_2": 0)";
    const std::string records[] = {
        equipment("1", none),
        // The relief character: coins x1.5 and a triple jump.
        equipment("2", ability(1, 1004, 0, 1500) + ", " + ability(2, 1021, 0, 1)),
        equipment("3", ability(1, 1006, 0, 500) + ", \"Id_2\": 0"),
        equipment("4", ability(1, 1006, 0, 5000) + ", \"Id_2\": 0"),
        // Revives, also after death.
        equipment("5", ability(1, 1032, 0, 1) + ", " + ability(2, 1033, 0, 1)),
        // Experience x2; coins x0.8, which does not lower them.
        equipment("6", ability(1, 1005, 0, 2000) + ", " + ability(2, 1004, 0, 800)),
        // Revives, but not after death.
        equipment("7", ability(1, 1032, 0, 1) + ", \"Id_2\": 0"),
        // A pet skill under sub-key 503 with 40 per mille, raised by half.
        equipment("101", ability(1, 1015, 503, 40) + ", " + ability(2, 1012, 0, 500)),
        equipment("102", ability(1, 1014, 0, 300) + ", " + ability(2, 1020, 0, 1500)),
        // Fever 3 s and 500 ms longer.
        equipment("201", ability(1, 1007, 0, 3) + ", " + ability(2, 1099, 0, 500)),
        // Drain twice a second; crashes cost half as much again.
        equipment("202", ability(1, 1024, 0, 2000) + ", " + ability(2, 1025, 0, 1500)),
        // Drain slowed at low energy; the energy rescue.
        equipment("203", ability(1, 1037, 0, 500) + ", " + ability(2, 1034, 0, 1)),
    };
    std::string table = "{";
    for (const std::string& record : records) {
        table += (table.size() > 1 ? ",\n" : "") + record;
    }
    return table + "}";
}

// Levels 1 to 5: the experience reaching them, the score bonus, gems and coins.
inline const char* kLevelTable = R"({
  "1": {"Exp": 0, "BonusScore": 0, "Reward_Gem": 0, "Reward_Coin": 0},
  "2": {"Exp": 100, "BonusScore": 100, "Reward_Gem": 1, "Reward_Coin": 10},
  "3": {"Exp": 300, "BonusScore": 200, "Reward_Gem": 0, "Reward_Coin": 20},
  "4": {"Exp": 600, "BonusScore": 300, "Reward_Gem": 2, "Reward_Coin": 30},
  "5": {"Exp": 1000, "BonusScore": 400, "Reward_Gem": 0, "Reward_Coin": 40}
})";

inline const char* kFeverTable = R"({
  "1": {"9000": 1, "TotalTime": 8, "PenaltyTime": 2},
  "2": {"9000": 1, "TotalTime": 9, "PenaltyTime": 3}
})";

// The tables a run reads, shipped into a bundle; the play data and the
// restore checkpoint start afresh for every test, and so does the social
// manager with its player.
class RunDataTest : public coursetest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The tables below, not what an earlier suite of the program loaded.
        forgetRunData();
        ship(VRKLibrary::TWLEquipmentManager::kFileName, equipmentTable());
        ship(VRKLibrary::TWLLevelContentsDataManager::kFileName, kLevelTable);
        ship(VRKLibrary::TWLFeverPlatformGroupSetManager::kFileName, kFeverTable);
        shipTuning("{}");
        VRKLibrary::TWLEquipmentManager::getInstance()->loadData(1);
        VRKLibrary::TWLLevelContentsDataManager::getInstance()->loadData();
    }
    void TearDown() override {
        forgetRunData();
        BundleTest::TearDown();
    }

    static void forgetRunData() {
        // A finished run leaves its result sequence's steps behind too.
        testsupport::forgetSingletons<VRKLibrary::TWLMainGamePlayDataManager, VRKLibrary::TWLSocialManager,
                                      VRKLibrary::TWLDummyFriendsManager, VRKLibrary::TWLSimpleRestoreManager,
                                      VRKLibrary::TWLResultShowManager, VRKLibrary::TWLEquipmentManager,
                                      VRKLibrary::TWLLevelContentsDataManager,
                                      VRKLibrary::TWLFeverPlatformGroupSetManager, VRKLibrary::TWLInnerSystemConfig,
                                      VRKLibrary::AllToolDataManager>();
        VRKLibrary::VRKDebugConfig::getInstance()->immortal = false;
        engine::GEUserDefault::purgeSharedUserDefault();
    }

    // Ships and reads a tuning table.
    void shipTuning(const std::string& text) {
        ship(VRKLibrary::TWLInnerSystemConfig::kFileName, text);
        VRKLibrary::TWLInnerSystemConfig::getInstance()->loadData(true);
    }

    static VRKLibrary::TWLMainGamePlayDataManager* play() {
        return VRKLibrary::TWLMainGamePlayDataManager::getInstance();
    }
    static VRKLibrary::TWLSimpleRestoreManager* restore() { return VRKLibrary::TWLSimpleRestoreManager::getInstance(); }
};

}  // namespace runtest
