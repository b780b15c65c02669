#pragma once

namespace engine {
class GEArray;
}

namespace VRKLibrary {

// One frame animation: its frames, the time each frame shows and the number
// of users that loaded it.
class VRKAnimationData {
public:
    // Keeps a copy of the frames (each frame copied).
    VRKAnimationData(engine::GEArray* frames, float frameDelay);
    virtual ~VRKAnimationData();

    VRKAnimationData(const VRKAnimationData&) = delete;
    VRKAnimationData& operator=(const VRKAnimationData&) = delete;

    // GESpriteFrame objects, retained.
    engine::GEArray* frames = nullptr;
    // Seconds each frame shows.
    float frameDelay = 0.0f;
    int useCount = 0;
};

}  // namespace VRKLibrary
