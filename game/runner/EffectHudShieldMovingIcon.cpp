/*
 * Moves a shield frame in a straight line from where it was placed toward one target point shared
 * by all icons, set by the static setTargetPosition. Each fixed step places the icon at the share
 * of elapsed over duration along the line, then lets the base effect advance its time.
 */
#include "game/runner/EffectHudShieldMovingIcon.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kHudShieldMovingIconFrame = "play_bullet_shield.png";
constexpr unsigned char kHudShieldMovingIconOpacity = 255;

// The target starts as a default point, and a new target also redirects icons already flying.
engine::GEPoint& sharedTarget() {
    static engine::GEPoint target;
    return target;
}

}  // namespace

void EffectHudShieldMovingIcon::setTargetPosition(const engine::GEPoint& position) {
    sharedTarget() = position;
}

void EffectHudShieldMovingIcon::setPosition(const engine::GEPoint& position) {
    startPoint = position;
    getNode()->setPosition(position);
}

void EffectHudShieldMovingIcon::setup() {
    showFrame(kHudShieldMovingIconFrame);
    getNode()->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    setOpacity(kHudShieldMovingIconOpacity);
}

void EffectHudShieldMovingIcon::fixedUpdate(float dt) {
    const engine::GEPoint& target = sharedTarget();
    // Without a time to fly in, the icon is at the counter at once.
    const float share = duration > 0.0f ? elapsed / duration : 1.0f;
    getNode()->setPosition(engine::GEPoint(startPoint.x + share * (target.x - startPoint.x),
                                           startPoint.y + share * (target.y - startPoint.y)));
    TWLEffect::fixedUpdate(dt);
}

}  // namespace VRKLibrary
