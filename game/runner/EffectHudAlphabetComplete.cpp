/*
 * Plays the HUD's whole-word bonus animation once at the given point, anchored at its top-left
 * corner, at full opacity. Unlike the fading effects, it starts no fade.
 */
#include "game/runner/EffectHudAlphabetComplete.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kHudAlphabetCompleteAnimation = "bq_game_eff_bonus_all0";
constexpr unsigned char kHudAlphabetCompleteOpacity = 255;

}  // namespace

void EffectHudAlphabetComplete::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectHudAlphabetComplete::setup() {
    playAnimation(kHudAlphabetCompleteAnimation, false);
    getNode()->setAnchorPoint(engine::GEPoint(0.0f, 1.0f));
    setOpacity(kHudAlphabetCompleteOpacity);
}

}  // namespace VRKLibrary
