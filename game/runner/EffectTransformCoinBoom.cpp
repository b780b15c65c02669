/*
 * Plays the jelly-to-coin burst animation fully opaque at the given place; setPosition only moves
 * the node, and setup starts the animation.
 */
#include "game/runner/EffectTransformCoinBoom.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kTransformCoinBoomAnimation = "effect06_coin0";
constexpr unsigned char kTransformCoinBoomOpacity = 255;

}  // namespace

void EffectTransformCoinBoom::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectTransformCoinBoom::setup() {
    playAnimation(kTransformCoinBoomAnimation, false);
    setOpacity(kTransformCoinBoomOpacity);
}

}  // namespace VRKLibrary
