#include "game/account/LoadingAppEventTarget.h"

#include "engine/platform/GELog.h"
#include "game/foundation/TWLSimpleSoundManager.h"

namespace VRKLibrary {

void LoadingAppEventTarget::buildUI() {
    BlankET::buildUI();
    TWLSimpleSoundManager::getInstance()->ensureSoundTable(false);
    // Says why the screen stays empty.
    engine::GELog("LoadingAppEventTarget: the start-up loading is not built yet; nothing is loaded");
}

}  // namespace VRKLibrary
