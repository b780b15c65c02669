#include "game/runner/EffectJellyStar.h"

#include <utility>

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr unsigned char kOpacity = 90;

}  // namespace

EffectJellyStar::EffectJellyStar(std::string image) : imageName(std::move(image)) {}

void EffectJellyStar::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
    setOpacity(kOpacity);
}

void EffectJellyStar::setup() {
    showFrame(imageName);
    fadeOverDuration();
}

}  // namespace VRKLibrary
