/*
 * Plays the HUD's bonus-letter animation once at the given point at full opacity. It keeps the
 * node's default anchor and starts no fade.
 */
#include "game/runner/EffectHudAlphabetGetOne.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kHudAlphabetGetOneAnimation = "bq_game_eff_bonus0";
constexpr unsigned char kHudAlphabetGetOneOpacity = 255;

}  // namespace

void EffectHudAlphabetGetOne::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectHudAlphabetGetOne::setup() {
    playAnimation(kHudAlphabetGetOneAnimation, false);
    setOpacity(kHudAlphabetGetOneOpacity);
}

}  // namespace VRKLibrary
