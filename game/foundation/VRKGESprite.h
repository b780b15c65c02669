#pragma once

#include <string>

#include "engine/render/GESprite.h"

namespace VRKLibrary {

class VRKAnimationData;

// A sprite that plays the frame animations of VRKAnimationManager by name.
// Its owner steps it (the owner's fixed step), so it plays at the owner's pace.
class VRKGESprite : public engine::GESprite {
public:
    // An autoreleased sprite without a texture until it shows a frame.
    static VRKGESprite* create();
    ~VRKGESprite() override;

    // Plays the loaded animation of the name from frame 0. An unknown name is
    // logged and leaves nothing playing.
    void playAnimation(const std::string& name, bool loop);
    // Swaps to the frames of another loaded animation without restarting:
    // the frame index, the time and the loop and finished flags stay, the
    // new animation's delay is taken. An index past the new animation's end
    // shows its last frame. An unknown name is logged and changes nothing.
    void switchAnimation(const std::string& name);
    // One step of the owner: past each frame's delay the next frame shows
    // (every step with a delay of 0); past the last frame a looping sprite
    // starts again, any other one finishes on its last frame.
    void stepAnimation(float dt);

    std::string animationName;
    // The manager's record; not owned, and kept loaded by whoever plays it.
    VRKAnimationData* animation = nullptr;
    bool loop = false;
    bool finished = false;
    int frameIndex = 0;
    float frameDelay = 0.0f;
    float elapsed = 0.0f;

private:
    void showFrame(int index);
};

}  // namespace VRKLibrary
