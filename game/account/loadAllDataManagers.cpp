/*
 * Fills each game data manager in a fixed sequence by fetching its singleton and calling its
 * loader; loadAllDataManagers is loadDataTables with the level contents reread, plus a log line.
 */
#include "game/account/loadAllDataManagers.h"

#include "engine/platform/GELog.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"

namespace VRKLibrary {

void loadAllDataManagers() {
    loadDataTables(true);
    engine::GELog("loadAllDataManagers: the game's data tables are loaded");
}

void loadDataTables(bool rereadLevelContents) {
    // Creating it reads the four level-design files.
    AllToolDataManager::getInstance();
    TWLStageDataManager::getInstance()->loadData(0);
    TWLPlatformGroupSetManager::getInstance()->loadData(0);
    TWLJellyTypeSetManager::getInstance()->loadData(0);
    TWLEquipmentManager::getInstance()->loadData(0);
    TWLThemeManager::getInstance()->loadData(0);
    TWLSimpleSoundManager::getInstance()->ensureSoundTable(false);
    TWLJellyStatDataManager::getInstance()->loadData(0);
    // The argument-free loadData is used for the reread and loadData(false) otherwise, so only the
    // false path can keep an already loaded level-contents table.
    if (rereadLevelContents) {
        TWLLevelContentsDataManager::getInstance()->loadData();
    } else {
        TWLLevelContentsDataManager::getInstance()->loadData(false);
    }
}

}  // namespace VRKLibrary
