#include "game/runner/EffectResultMovingScoreIcon.h"

namespace VRKLibrary {

namespace {

engine::GEPoint& sharedTarget() {
    static engine::GEPoint target;
    return target;
}

}  // namespace

void EffectResultMovingScoreIcon::setTargetPosition(const engine::GEPoint& position) {
    sharedTarget() = position;
}

const engine::GEPoint& EffectResultMovingScoreIcon::getTargetPosition() {
    return sharedTarget();
}

EffectResultMovingScoreIcon::EffectResultMovingScoreIcon() : EffectResultMovingIconBase(sharedTarget(), kImageName) {}

}  // namespace VRKLibrary
