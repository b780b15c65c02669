/*
 * Keeps a fixed pair of animation-name containers made at construction and hands them out by
 * index. The current one is picked from the run's revive count, so a revive switches the names in
 * use.
 */
#include "game/runner/TWLCharAniNameContainerManager.h"

#include "game/runner/TWLRunnerServices.h"

namespace VRKLibrary {

TWLCharAniNameContainerManager::TWLCharAniNameContainerManager() {
    for (int i = 0; i < kContainerCount; ++i) {
        m_containers.push_back(std::make_unique<TWLCharacterAniNameContainer>());
    }
}

TWLCharAniNameContainerManager::~TWLCharAniNameContainerManager() = default;

TWLCharacterAniNameContainer* TWLCharAniNameContainerManager::getContainer(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_containers.size()) {
        return nullptr;
    }
    return m_containers[static_cast<std::size_t>(index)].get();
}

TWLCharacterAniNameContainer* TWLCharAniNameContainerManager::getCurrentContainer() {
    // Revive count 0 gives container 0 and 1 gives container 1; a count of 2 or more, or a
    // negative one, finds no container and falls back to container 0.
    TWLCharacterAniNameContainer* current =
        getContainer(TWLRunnerServices::getInstance()->getPlayData()->getReviveCount());
    return current != nullptr ? current : getContainer(0);
}

}  // namespace VRKLibrary
