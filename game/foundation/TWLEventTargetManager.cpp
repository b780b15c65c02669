/*
 * Implements the game screen manager's one-time registration of every screen by id, and the
 * ScreenId-typed show and pop moves built on the base manager's stack.
 */
#include "game/foundation/TWLEventTargetManager.h"

#include "engine/platform/GELog.h"
#include "game/foundation/BlankET.h"

using engine::GELog;
using VRKLibrary::ScreenId;

TWLEventTargetManager::~TWLEventTargetManager() = default;

void TWLEventTargetManager::registerAllTargets() {
    if (isLocked()) {
        GELog("TWLEventTargetManager::registerAllTargets: the manager is locked; no screen is created");
        return;
    }
    // A non-empty registry means an earlier call already ran, so nothing is created a second time.
    if (!getRegistry().empty()) {
        GELog("TWLEventTargetManager::registerAllTargets: the screens are registered already");
        return;
    }
    for (int id = 0; id < VRKLibrary::ScreenId::kCount; ++id) {
        // An id that was never given a factory holds null in the value-initialised array.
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

bool TWLEventTargetManager::isRegistered(ScreenId::Value id) const {
    // Ids are registry positions, so being registered means being within the registry's size. For
    // example, with 5 screens registered, id 4 counts as registered and id 5 does not.
    return id >= 0 && static_cast<std::size_t>(id) < getRegistry().size();
}

bool TWLEventTargetManager::isShown(ScreenId::Value id) const {
    const VRKLibrary::VRKEventTarget* target = findTarget(id);
    return target != nullptr && isShown(target);
}

void TWLEventTargetManager::showAlone(ScreenId::Value id) {
    if (!isLocked()) {
        clearTargets();
        pushTarget(id);
    }
    // runTargets is called whether or not the lock let the stack change.
    runTargets(true);
}

void TWLEventTargetManager::showOver(ScreenId::Value id) {
    if (!isLocked()) {
        pushTarget(id);
    }
    runTargets(false);
}

void TWLEventTargetManager::popIfShown(ScreenId::Value id) {
    // The isShown check means an id that is not on the stack is left alone.
    if (!isLocked() && isShown(id)) {
        popTarget(getTarget(id));
    }
}
