#pragma once

#include "game/course/AllToolDataManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLJellyTypeSetManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/course/TWLPlatformGroupSetManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"
#include "tests/support/GameState.h"

namespace testsupport {

// Every data table that loading the game's data makes goes: the next use
// reads its file again, as a new start does.
inline void forgetDataTables() {
    forgetSingletons<VRKLibrary::AllToolDataManager, VRKLibrary::TWLStageDataManager,
                     VRKLibrary::TWLPlatformGroupSetManager, VRKLibrary::TWLJellyTypeSetManager,
                     VRKLibrary::TWLEquipmentManager, VRKLibrary::TWLThemeManager, VRKLibrary::TWLJellyStatDataManager,
                     VRKLibrary::TWLLevelContentsDataManager>();
}

}  // namespace testsupport
