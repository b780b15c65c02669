#pragma once

#include "engine/core/GEPoint.h"

namespace VRKLibrary {

// What the tip overlay needs of the run (ScreenId::kRun) and its HUD
// (ScreenId::kRunHud): pausing without the pause screen, resuming, the camera
// it mirrors and the HUD's tutorial dim layer. By default they reach the run's
// screens in the registry (nothing is paused or dimmed, and the camera stands
// at the origin, without a run); tests put their own with
// TutorialEventTarget::setRunHooks.
class TutorialRunHooks {
public:
    virtual ~TutorialRunHooks() = default;

    virtual void pauseWithoutMenu();
    virtual void resume();
    // The run screen's camera position, the world offset of the course.
    virtual engine::GEPoint getCameraPosition();
    virtual void setTutorialDimLayerVisible(bool visible);
};

}  // namespace VRKLibrary
