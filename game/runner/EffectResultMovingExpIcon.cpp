/*
 * Keeps the experience counter's place in a function-local static; the constructor copies it into
 * each icon, so setTargetPosition only moves icons made after it.
 */
#include "game/runner/EffectResultMovingExpIcon.h"

namespace VRKLibrary {

namespace {

engine::GEPoint& expIconTarget() {
    static engine::GEPoint target;
    return target;
}

}  // namespace

void EffectResultMovingExpIcon::setTargetPosition(const engine::GEPoint& position) {
    expIconTarget() = position;
}

EffectResultMovingExpIcon::EffectResultMovingExpIcon() : EffectResultMovingIconBase(expIconTarget(), kImageName) {}

}  // namespace VRKLibrary
