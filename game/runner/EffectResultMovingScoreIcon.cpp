/*
 * Keeps the score counter's place in a function-local static; the constructor copies it into each
 * icon, so setTargetPosition only moves icons made after it.
 */
#include "game/runner/EffectResultMovingScoreIcon.h"

namespace VRKLibrary {

namespace {

engine::GEPoint& scoreIconTarget() {
    static engine::GEPoint target;
    return target;
}

}  // namespace

void EffectResultMovingScoreIcon::setTargetPosition(const engine::GEPoint& position) {
    scoreIconTarget() = position;
}

EffectResultMovingScoreIcon::EffectResultMovingScoreIcon() : EffectResultMovingIconBase(scoreIconTarget(), kImageName) {}

}  // namespace VRKLibrary
