#include "game/runner/EffectMagnetPetAura.h"

namespace VRKLibrary {

namespace {

constexpr const char* kAnimation = "effect05_magnet0";
constexpr unsigned char kOpacity = 255;

}  // namespace

void EffectMagnetPetAura::setPosition(const engine::GEPoint&) {
    followTarget(0.0f);
}

void EffectMagnetPetAura::setup() {
    playAnimation(kAnimation, true);
    setOpacity(kOpacity);
}

}  // namespace VRKLibrary
