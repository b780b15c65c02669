/*
 * Records each life-cycle callback by name, in the order it arrives, in a list that receivedEvents
 * reads back and clearReceivedEvents empties. Each call appends one entry, so a repeated callback
 * shows up twice.
 */
#include "game/foundation/TWLAppStateManager.h"

namespace VRKLibrary {

TWLAppStateManager* TWLAppStateManager::getInstance() {
    static TWLAppStateManager* instance = new TWLAppStateManager();
    return instance;
}

void TWLAppStateManager::onWillResignActive() {
    m_events.emplace_back("onWillResignActive");
}

void TWLAppStateManager::onDidBecomeActive() {
    m_events.emplace_back("onDidBecomeActive");
}

void TWLAppStateManager::onDidEnterBackground() {
    m_events.emplace_back("onDidEnterBackground");
}

void TWLAppStateManager::onWillEnterForeground() {
    m_events.emplace_back("onWillEnterForeground");
}

}  // namespace VRKLibrary
