#include "game/runner/EffectShieldCrash.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kAnimation = "effect01_shield0";
constexpr unsigned char kOpacity = 155;

}  // namespace

void EffectShieldCrash::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectShieldCrash::setup() {
    playAnimation(kAnimation, true);
    setOpacity(kOpacity);
}

}  // namespace VRKLibrary
