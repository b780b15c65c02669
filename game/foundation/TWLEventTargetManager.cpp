#include "game/foundation/TWLEventTargetManager.h"

#include "engine/platform/GELog.h"
#include "game/foundation/BlankET.h"

using engine::GELog;

TWLEventTargetManager::~TWLEventTargetManager() = default;

void TWLEventTargetManager::registerAllTargets() {
    if (isLocked()) {
        GELog("TWLEventTargetManager::registerAllTargets: the manager is locked; no screen is created");
        return;
    }
    if (!registry.empty()) {
        GELog("TWLEventTargetManager::registerAllTargets: the screens are registered already");
        return;
    }
    for (int id = 0; id < VRKLibrary::ScreenId::kCount; ++id) {
        const TargetFactory factory = m_targetFactories[static_cast<std::size_t>(id)];
        VRKLibrary::VRKEventTarget* target = factory != nullptr ? factory() : nullptr;
        if (target == nullptr) {
            GELog("TWLEventTargetManager::registerAllTargets: no screen class for the id %d; an empty screen "
                  "stands in",
                  id);
            target = new VRKLibrary::BlankET();
        }
        registerTarget(target, id);
    }
}
