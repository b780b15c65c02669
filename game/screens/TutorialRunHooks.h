#pragma once

#include "engine/core/GEPoint.h"

namespace VRKLibrary {

// What the tip overlay needs of the run (screen 7) and its HUD (screen 8):
// pausing without the pause screen, resuming, the camera it mirrors and the
// HUD's tutorial dim layer. The run registers an implementation with
// TutorialEventTarget::setRunHooks; until then nothing is paused or dimmed
// and the camera stands at the origin.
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
