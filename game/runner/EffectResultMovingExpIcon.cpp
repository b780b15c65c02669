#include "game/runner/EffectResultMovingExpIcon.h"

namespace VRKLibrary {

namespace {

engine::GEPoint& sharedTarget() {
    static engine::GEPoint target;
    return target;
}

}  // namespace

void EffectResultMovingExpIcon::setTargetPosition(const engine::GEPoint& position) {
    sharedTarget() = position;
}

const engine::GEPoint& EffectResultMovingExpIcon::getTargetPosition() {
    return sharedTarget();
}

EffectResultMovingExpIcon::EffectResultMovingExpIcon() : EffectResultMovingIconBase(sharedTarget(), kImageName) {}

}  // namespace VRKLibrary
