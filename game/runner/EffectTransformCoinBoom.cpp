#include "game/runner/EffectTransformCoinBoom.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kAnimation = "effect06_coin0";
constexpr unsigned char kOpacity = 255;

}  // namespace

void EffectTransformCoinBoom::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectTransformCoinBoom::setup() {
    playAnimation(kAnimation, false);
    setOpacity(kOpacity);
}

}  // namespace VRKLibrary
