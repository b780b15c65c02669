#pragma once

#include <memory>
#include <vector>

#include "game/foundation/VRKSingleton.h"
#include "game/runner/TWLCharacterAniNameContainer.h"

namespace VRKLibrary {

// The animation names of the run's two characters: container 0 for the
// character the run starts with, container 1 for the relief character a
// revive brings in.
class TWLCharAniNameContainerManager : public VRKSingleton<TWLCharAniNameContainerManager> {
public:
    static constexpr int kContainerCount = 2;

    ~TWLCharAniNameContainerManager() override;

    // Null outside 0 and 1.
    TWLCharacterAniNameContainer* getContainer(int index);
    // The container of the run's revive count; container 0 for a count
    // without a container.
    TWLCharacterAniNameContainer* getCurrentContainer();

private:
    friend class VRKSingleton<TWLCharAniNameContainerManager>;
    TWLCharAniNameContainerManager();

    std::vector<std::unique_ptr<TWLCharacterAniNameContainer>> m_containers;
};

}  // namespace VRKLibrary
