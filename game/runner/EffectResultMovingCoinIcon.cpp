/*
 * Gives the base moving icon the coin image and a target point that all coin icons share, set
 * through the static setTargetPosition.
 */
#include "game/runner/EffectResultMovingCoinIcon.h"

namespace VRKLibrary {

namespace {

engine::GEPoint& coinIconTarget() {
    static engine::GEPoint target;
    return target;
}

}  // namespace

void EffectResultMovingCoinIcon::setTargetPosition(const engine::GEPoint& position) {
    coinIconTarget() = position;
}

EffectResultMovingCoinIcon::EffectResultMovingCoinIcon() : EffectResultMovingIconBase(coinIconTarget(), kImageName) {}

}  // namespace VRKLibrary
