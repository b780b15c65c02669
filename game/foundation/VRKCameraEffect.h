#pragma once

namespace VRKLibrary {

class VRKCamera;

// A timed effect on a camera: ticks every interval (every update when the
// interval is 0) until its remaining time is used up, then finishes.
class VRKCameraEffect {
public:
    virtual ~VRKCameraEffect() = default;

    virtual void finish(VRKCamera* camera) = 0;
    virtual void tick(VRKCamera* camera) = 0;

    float remaining = 0.0f;
    float interval = 0.0f;
    float elapsed = 0.0f;
    int ticks = 0;
};

}  // namespace VRKLibrary
