/*
 * Shows a still star frame chosen by the caller at the given point, faint at opacity 90 of 255,
 * and fades it over the effect's duration.
 */
#include "game/runner/EffectJellyStar.h"

#include <utility>

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr unsigned char kJellyStarOpacity = 90;

}  // namespace

EffectJellyStar::EffectJellyStar(std::string image) : imageName(std::move(image)) {}

void EffectJellyStar::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
    setOpacity(kJellyStarOpacity);
}

void EffectJellyStar::setup() {
    showFrame(imageName);
    fadeOverDuration();
}

}  // namespace VRKLibrary
