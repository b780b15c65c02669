#include "game/runner/EffectResultMovingCoinIcon.h"

namespace VRKLibrary {

namespace {

engine::GEPoint& sharedTarget() {
    static engine::GEPoint target;
    return target;
}

}  // namespace

void EffectResultMovingCoinIcon::setTargetPosition(const engine::GEPoint& position) {
    sharedTarget() = position;
}

const engine::GEPoint& EffectResultMovingCoinIcon::getTargetPosition() {
    return sharedTarget();
}

EffectResultMovingCoinIcon::EffectResultMovingCoinIcon() : EffectResultMovingIconBase(sharedTarget(), kImageName) {}

}  // namespace VRKLibrary
