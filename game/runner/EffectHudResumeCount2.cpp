/*
 * Plays the resume countdown's second animation once at the given point, anchored at its top-left
 * corner, at full opacity, with no fade started.
 */
#include "game/runner/EffectHudResumeCount2.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kHudResumeCount2Animation = "play_restart20";
constexpr unsigned char kHudResumeCount2Opacity = 255;

}  // namespace

void EffectHudResumeCount2::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectHudResumeCount2::setup() {
    playAnimation(kHudResumeCount2Animation, false);
    getNode()->setAnchorPoint(engine::GEPoint(0.0f, 1.0f));
    setOpacity(kHudResumeCount2Opacity);
}

}  // namespace VRKLibrary
