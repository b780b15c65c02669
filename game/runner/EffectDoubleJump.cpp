/*
 * Plays the double-jump puff once, offset from the given point, and fades it over the effect's
 * duration.
 */
#include "game/runner/EffectDoubleJump.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr float kOffsetX = 10.0f;
constexpr float kOffsetY = 20.0f;
constexpr const char* kAnimation = "effect_double_jump0";
constexpr unsigned char kDoubleJumpOpacity = 255;

}  // namespace

void EffectDoubleJump::setPosition(const engine::GEPoint& position) {
    // A start at (100, 50) places the puff at (110, 70): 10 to the right and 20 above.
    getNode()->setPosition(engine::GEPoint(position.x + kOffsetX, position.y + kOffsetY));
}

void EffectDoubleJump::setup() {
    playAnimation(kAnimation, false);
    setOpacity(kDoubleJumpOpacity);
    fadeOverDuration();
}

}  // namespace VRKLibrary
