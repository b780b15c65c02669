#include "game/foundation/TWLPopupManager.h"

#include <vector>

#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

namespace {

// Popped from a copy: a screen told of the pop may come back to the manager.
void popAll(const std::vector<VRKEventTarget*>& screens) {
    TWLEventTargetManager* screenManager = TWLEventTargetManager::getInstance();
    for (VRKEventTarget* screen : screens) {
        screenManager->popTarget(screen);
    }
}

}  // namespace

void TWLPopupManager::closeAllPopups() {
    const std::vector<VRKEventTarget*> remembered(m_popups.begin(), m_popups.end());
    m_popups.clear();
    popAll(remembered);
}

void TWLPopupManager::closeAllPopupsExcept(VRKEventTarget* keep) {
    std::vector<VRKEventTarget*> others;
    for (VRKEventTarget* screen : m_popups) {
        if (screen != keep) {
            others.push_back(screen);
        }
    }
    m_popups.clear();
    if (keep != nullptr) {
        m_popups.push_back(keep);
    }
    popAll(others);
}

}  // namespace VRKLibrary
