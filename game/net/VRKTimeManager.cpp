/*
 * Advances a clock by each frame's elapsed seconds and tells the registered delegates on every
 * tick. It is scheduled with the director's scheduler when constructed. Delegates may add or
 * remove delegates while being told without upsetting the loop.
 */
#include "game/net/VRKTimeManager.h"

#include <algorithm>

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"

namespace VRKLibrary {

VRKTimeManager::VRKTimeManager() {
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, kUpdatePriority, false);
}

void VRKTimeManager::update(float dt) {
    m_currentTime += dt;
    // A copy, so that a delegate adding or removing delegates inside onTimeTick changes
    // m_delegates but not the vector being walked or its indices.
    const std::vector<VRKTimeManagerDelegate*> told = m_delegates;
    for (std::size_t i = 0; i < told.size(); ++i) {
        // Still there: an earlier delegate may have removed it.
        if (std::find(m_delegates.begin(), m_delegates.end(), told[i]) != m_delegates.end()) {
            told[i]->onTimeTick(dt);
        }
    }
}

void VRKTimeManager::addDelegate(VRKTimeManagerDelegate* delegate) {
    if (delegate != nullptr) {
        m_delegates.push_back(delegate);
    }
}

void VRKTimeManager::removeDelegate(VRKTimeManagerDelegate* delegate) {
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

}  // namespace VRKLibrary
