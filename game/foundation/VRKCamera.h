#pragma once

#include <list>

#include "engine/core/GEPoint.h"
#include "game/foundation/VRKStateMain.h"

namespace VRKLibrary {

class VRKBasePosition;
class VRKCameraEffect;

// The view onto a scrolling screen's world layer: a position (the lower-left
// corner in world points) that the camera's state moves after its target.
// Cameras are pooled by VRKCameraManager and reused, never destroyed while
// the game runs.
class VRKCamera : public VRKStateMain {
public:
    explicit VRKCamera(int id);
    // Destroys the effects still running.
    ~VRKCamera() override;

    // One step of the state machine, then one of every effect; an effect
    // whose time is up is finished and destroyed.
    void update(float dt);
    // Finishes and destroys every effect.
    void finishAllEffects();

    int cameraId;
    // The screens holding the camera; below 1 it is free for reuse.
    int useCount = 0;
    // Not owned: the position record of what the camera follows.
    VRKBasePosition* target = nullptr;
    engine::GEPoint position;
    engine::GEPoint offset;
    // Owned; stepped from the front.
    std::list<VRKCameraEffect*> effects;
};

}  // namespace VRKLibrary
