/*
 * Shows the shield-break animation at 155 of 255 opacity; setPosition only moves the node, and
 * setup starts the animation.
 */
#include "game/runner/EffectShieldCrash.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kShieldCrashAnimation = "effect01_shield0";
constexpr unsigned char kShieldCrashOpacity = 155;

}  // namespace

void EffectShieldCrash::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectShieldCrash::setup() {
    playAnimation(kShieldCrashAnimation, true);
    setOpacity(kShieldCrashOpacity);
}

}  // namespace VRKLibrary
