/*
 * Steps a collidable object's state machine and sprite, then picks the next animation once the
 * current one has ended. A queued one-shot code goes first and is cleared; otherwise the loop code
 * plays again and stays queued. The concrete object turns codes into names, and playNamed plays a
 * name only when the animation manager has it, logging each missing name once.
 */
#include "game/runner/TWLActiveObject.h"

#include "engine/platform/GELog.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

TWLActiveObject::TWLActiveObject(int objectId) : VRKCollisionObject(objectId) {
    collidable = true;
}

TWLActiveObject::~TWLActiveObject() = default;

VRKGESprite* TWLActiveObject::getSprite() const {
    // Null when the node is missing or is not a VRKGESprite.
    return dynamic_cast<VRKGESprite*>(getNode());
}

void TWLActiveObject::fixedUpdate(float dt) {
    step(dt);

    VRKGESprite* sprite = getSprite();
    if (sprite == nullptr) {
        return;
    }
    sprite->stepAnimation(dt);
    // An animation still playing keeps the queues waiting; a sprite with no animation, or a
    // finished one, lets the next code in.
    if (sprite->animation != nullptr && !sprite->finished) {
        return;
    }
    // With once code 3 and loop code 1 queued, 3 plays when the current animation ends; when 3
    // ends, 1 plays and keeps replaying.
    if (queuedOnceAnimationCode >= 0) {
        currentAnimationCode = queuedOnceAnimationCode;
        playNamed(getCurrentAnimationName());
        queuedOnceAnimationCode = kNoAnimation;
    } else if (queuedLoopAnimationCode >= 0) {
        // The loop code stays: the animation starts again each time it ends.
        currentAnimationCode = queuedLoopAnimationCode;
        playNamed(getCurrentAnimationName());
    }
}

void TWLActiveObject::playAnimationAtOnce(int code) {
    // The queues are left as they are, so any queued code follows when this animation ends.
    currentAnimationCode = code;
    playNamed(getCurrentAnimationName());
}

void TWLActiveObject::playNamed(const std::string& name) {
    VRKGESprite* sprite = getSprite();
    if (sprite == nullptr) {
        return;
    }
    if (VRKAnimationManager::getInstance()->findAnimation(name) == nullptr) {
        // insert reports true only the first time, so each object logs each missing name once.
        if (m_reportedMissing.insert(name).second) {
            engine::GELog("no animation \"%s\" is loaded; the picture stays as it was", name.c_str());
        }
        return;
    }
    sprite->playAnimation(name, false);
}

}  // namespace VRKLibrary
