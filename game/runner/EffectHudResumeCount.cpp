/*
 * Plays the HUD's resume countdown animation once at the given point, anchored at its bottom
 * centre, at full opacity, with no fade started.
 */
#include "game/runner/EffectHudResumeCount.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kHudResumeCountAnimation = "play_restart0";
constexpr unsigned char kHudResumeCountOpacity = 255;

}  // namespace

void EffectHudResumeCount::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectHudResumeCount::setup() {
    playAnimation(kHudResumeCountAnimation, false);
    getNode()->setAnchorPoint(engine::GEPoint(0.5f, 0.0f));
    setOpacity(kHudResumeCountOpacity);
}

}  // namespace VRKLibrary
