/*
 * Plays named frame animations on an engine sprite by keeping a cursor into the manager's frame
 * list: playAnimation resets it, switchAnimation keeps it over other frames, and stepAnimation
 * moves it on from the owner's steps. Every frame change goes through showFrame, which ignores an
 * index outside the frame list.
 */
#include "game/foundation/VRKGESprite.h"

#include <algorithm>

#include "engine/core/GEArray.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESpriteFrame.h"
#include "game/foundation/VRKAnimationManager.h"

namespace VRKLibrary {

VRKGESprite* VRKGESprite::create() {
    auto* sprite = new VRKGESprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

VRKGESprite::~VRKGESprite() {
    animationName.clear();
    animation = nullptr;
    finished = false;
    frameIndex = 0;
    elapsed = 0.0f;
}

void VRKGESprite::playAnimation(const std::string& name, bool shouldLoop) {
    animationName = name;
    animation = VRKAnimationManager::getInstance()->findAnimation(name);
    loop = shouldLoop;
    finished = false;
    frameIndex = 0;
    elapsed = 0.0f;
    // The cursor is reset before the lookup is checked, so a failed play also stops whatever
    // played before.
    if (animation == nullptr) {
        engine::GELog("VRKGESprite::playAnimation: no animation %s is loaded", name.c_str());
        frameDelay = 0.0f;
        return;
    }
    frameDelay = animation->frameDelay;
    showFrame(0);
}

void VRKGESprite::switchAnimation(const std::string& name) {
    VRKAnimationData* data = VRKAnimationManager::getInstance()->findAnimation(name);
    if (data == nullptr) {
        engine::GELog("VRKGESprite::switchAnimation: no animation %s is loaded", name.c_str());
        return;
    }
    animationName = name;
    animation = data;
    frameDelay = data->frameDelay;
    const int frameCount = static_cast<int>(data->frames->count());
    if (frameCount > 0) {
        // frameIndex itself is not clamped: at index 7, a 5-frame animation shows frame 4, and the
        // next step moves on to 8 and then loops or finishes.
        showFrame(std::min(std::max(frameIndex, 0), frameCount - 1));
    }
}

void VRKGESprite::stepAnimation(float dt) {
    if (animation == nullptr || finished) {
        return;
    }
    elapsed += dt;
    // Frame n is left once the time since the start passes delay×(n+1): with delay 0.1 at index 2
    // the next frame shows past 0.3. At most one frame advances per step, however large dt is.
    if (frameDelay != 0.0f && !(elapsed > frameDelay * static_cast<float>(frameIndex + 1))) {
        return;
    }
    frameIndex += 1;
    const int frameCount = static_cast<int>(animation->frames->count());
    if (frameIndex < frameCount) {
        showFrame(frameIndex);
    } else if (loop) {
        frameIndex = 0;
        elapsed = 0.0f;
        showFrame(0);
    } else {
        // The last frame stays on show.
        finished = true;
    }
}

void VRKGESprite::showFrame(int index) {
    if (animation == nullptr || index < 0 || static_cast<unsigned int>(index) >= animation->frames->count()) {
        return;
    }
    setDisplayFrame(static_cast<engine::GESpriteFrame*>(animation->frames->objectAtIndex(static_cast<unsigned int>(index))));
}

}  // namespace VRKLibrary
