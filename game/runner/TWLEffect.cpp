/*
 * Gives every effect its base behaviour: a sprite node made at construction, a lifetime counted in
 * fixed steps, an owned fade stepped alongside it, and following of a node or object on frame
 * steps. The manager calls start once. Start stores the lifetime and then runs the virtual
 * setPosition, setup and the two reserved hooks in that order; the defaults here do nothing.
 * onFinish runs when the lifetime runs out, or when setFinished marks the effect finished with
 * notify.
 */
#include "game/runner/TWLEffect.h"

#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEProtocols.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/VRKGESprite.h"
#include "game/runner/TWLAdditiveEffect.h"
#include "game/runner/TWLFadeOut.h"

namespace VRKLibrary {

TWLEffect::TWLEffect(int objectId) : VRKBaseObject(objectId) {
    setNode(VRKGESprite::create());
    fixedUpdateEnabled = true;
    // Frame steps are off, so followTarget runs only after something turns frameUpdateEnabled on.
    frameUpdateEnabled = false;
}

TWLEffect::~TWLEffect() {
    if (followedObject != nullptr) {
        // The link is cleared before the notice, so the followed object no longer finds this
        // effect linked while it handles the call.
        VRKBaseObject* told = followedObject;
        followedObject = nullptr;
        told->onObjectRemoved(this);
    }
    fade.reset();
}

void TWLEffect::start(const engine::GEPoint& position, float lifetime) {
    // An exact match with kEndless; an endless effect keeps duration 0 and relies on the flag
    // instead.
    if (lifetime == kEndless) {
        endless = true;
    } else {
        duration = lifetime;
    }
    setPosition(position);
    setup();
    reservedHook1(lifetime);
    reservedHook2();
}

void TWLEffect::setFinished(bool value, bool notify) {
    if (value == finished) {
        return;
    }
    finished = value;
    if (finished && notify) {
        onFinish();
    }
}

void TWLEffect::fixedUpdate(float dt) {
    if (VRKGESprite* sprite = getSprite()) {
        sprite->stepAnimation(dt);
    }
    elapsed += dt;
    if (fade) {
        fade->update(dt);
    }
    // With a duration of 0.5 and dt of 1/60, the effect finishes after about 30 steps. A timed
    // duration of 0 finishes on the first step.
    if (elapsed >= duration && !endless && !finished) {
        finished = true;
        onFinish();
    }
}

void TWLEffect::frameUpdate(float dt) {
    if (following) {
        followTarget(dt);
    }
}

void TWLEffect::onObjectRemoved(VRKBaseObject* object) {
    if (object != nullptr && object == followedObject) {
        followedObject = nullptr;
    }
}

void TWLEffect::setPosition(const engine::GEPoint&) {}

void TWLEffect::setup() {}

void TWLEffect::reservedHook1(float) {}

void TWLEffect::reservedHook2() {}

void TWLEffect::onFinish() {}

void TWLEffect::followTarget(float) {
    engine::GENode* node = getNode();
    // A finished effect stays where it is.
    if (finished || node == nullptr) {
        return;
    }
    engine::GEPoint at;
    // A followed node wins over a followed object, and an object without a position leaves the
    // picture unmoved.
    if (followedNode != nullptr) {
        at = followedNode->getPosition();
    } else if (followedObject != nullptr && followedObject->position) {
        at = followedObject->position->point;
    } else {
        return;
    }
    node->setPosition(engine::GEPoint(at.x + offset.x, at.y + offset.y));
}

void TWLEffect::followTarget() {
    followTarget(0.0f);
}

void TWLEffect::setFollowedObject(VRKBaseObject* object, const engine::GEPoint& newOffset) {
    // The node is cleared so that the object alone decides the position from now on.
    followedNode = nullptr;
    followedObject = object;
    offset = newOffset;
    following = object != nullptr;
}

void TWLEffect::setFollowedObject(VRKBaseObject* object) {
    setFollowedObject(object, engine::GEPoint(0.0f, 0.0f));
}

VRKGESprite* TWLEffect::getSprite() const {
    return dynamic_cast<VRKGESprite*>(getNode());
}

void TWLEffect::setFade(std::unique_ptr<TWLAdditiveEffect> newFade) {
    fade = std::move(newFade);
}

void TWLEffect::fadeOverDuration() {
    // The fade takes the duration as it is now, so it must be called after start. For an endless
    // effect the duration is 0, and the fade changes nothing.
    setFade(std::make_unique<TWLFadeOut>(this, duration));
}

void TWLEffect::setOpacity(unsigned char opacity) {
    // A node without the colour protocol ignores the opacity.
    if (auto* picture = dynamic_cast<engine::GERGBAProtocol*>(getNode())) {
        picture->setOpacity(opacity);
    }
}

void TWLEffect::showFrame(const std::string& frameName) {
    VRKGESprite* sprite = getSprite();
    if (sprite == nullptr) {
        return;
    }
    engine::GESpriteFrame* frame =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (frame == nullptr) {
        engine::GELog("effect %d: no frame \"%s\" is loaded; it shows nothing", typeId, frameName.c_str());
        return;
    }
    sprite->setDisplayFrame(frame);
}

void TWLEffect::playAnimation(const std::string& animationName, bool loop) {
    VRKGESprite* sprite = getSprite();
    if (sprite == nullptr) {
        return;
    }
    // The sprite logs an animation that is not loaded and plays nothing.
    sprite->playAnimation(animationName, loop);
}

}  // namespace VRKLibrary
