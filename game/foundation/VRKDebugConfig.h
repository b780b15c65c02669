#pragma once

#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The debug switches, all off in normal play; the run's debug HUD toggles them.
class VRKDebugConfig : public VRKSingleton<VRKDebugConfig> {
public:
    // Every screen draws the collision boxes of its objects.
    bool showCollisionBoxes = false;
    // The result sequence ends on the developer screens instead of the lobby.
    bool useTestScenes = false;
    // Obstacle hits never end a run.
    bool immortal = false;

private:
    friend class VRKSingleton<VRKDebugConfig>;
    VRKDebugConfig() = default;
};

}  // namespace VRKLibrary
