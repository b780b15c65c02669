#include "game/runner/EffectHudAlphabetComplete.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kAnimation = "bq_game_eff_bonus_all0";
constexpr unsigned char kOpacity = 255;

}  // namespace

void EffectHudAlphabetComplete::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectHudAlphabetComplete::setup() {
    playAnimation(kAnimation, false);
    getNode()->setAnchorPoint(engine::GEPoint(0.0f, 1.0f));
    setOpacity(kOpacity);
}

}  // namespace VRKLibrary
