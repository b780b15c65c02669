/*
 * Loops the magnet aura animation at full opacity. setPosition ignores the point given and places
 * the aura through followTarget instead.
 */
#include "game/runner/EffectMagnetPetAura.h"

namespace VRKLibrary {

namespace {

constexpr const char* kMagnetPetAuraAnimation = "effect05_magnet0";
constexpr unsigned char kMagnetPetAuraOpacity = 255;

}  // namespace

void EffectMagnetPetAura::setPosition(const engine::GEPoint&) {
    followTarget(0.0f);
}

void EffectMagnetPetAura::setup() {
    playAnimation(kMagnetPetAuraAnimation, true);
    setOpacity(kMagnetPetAuraOpacity);
}

}  // namespace VRKLibrary
