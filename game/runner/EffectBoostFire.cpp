/*
 * Shows one still flame frame at full opacity at the given point and fades it out over the
 * effect's duration.
 */
#include "game/runner/EffectBoostFire.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kFrame = "effect03_invincible_1.png";
constexpr unsigned char kOpacity = 255;

}  // namespace

void EffectBoostFire::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectBoostFire::setup() {
    showFrame(kFrame);
    setOpacity(kOpacity);
    fadeOverDuration();
}

}  // namespace VRKLibrary
