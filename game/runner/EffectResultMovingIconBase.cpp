/*
 * Moves a result icon in a straight line from where it was placed to a counter over the effect's
 * lifetime, then plays the arrival sound. setPosition records the start, and setup shows the image
 * part see-through and centred. fixedUpdate places the icon by elapsed over duration before the
 * base steps the time, and onFinish plays the sound.
 */
#include "game/runner/EffectResultMovingIconBase.h"

#include <utility>

#include "engine/core/GENode.h"
#include "game/foundation/TWLSimpleSoundManager.h"

namespace VRKLibrary {

namespace {

// 180 of 255, so the icon shows partly see-through.
constexpr unsigned char kResultMovingIconBaseOpacity = 180;
constexpr const char* kArrivalSound = "Result_AdditionalScore";

}  // namespace

EffectResultMovingIconBase::EffectResultMovingIconBase(const engine::GEPoint& target, std::string image)
    : targetPoint(target), imageName(std::move(image)) {}

void EffectResultMovingIconBase::setPosition(const engine::GEPoint& position) {
    // Kept as the start of the flight, so an icon moved after it was made flies from its new
    // place.
    startPoint = position;
    getNode()->setPosition(position);
}

void EffectResultMovingIconBase::setup() {
    showFrame(getImageName());
    // A centred anchor makes the position, and so the target, the icon's middle.
    getNode()->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    setOpacity(kResultMovingIconBaseOpacity);
}

void EffectResultMovingIconBase::fixedUpdate(float dt) {
    // Without a time to fly in, the icon is at the counter at once.
    const float share = duration > 0.0f ? elapsed / duration : 1.0f;
    // With start (0, 0), target (100, 50) and elapsed 0.5 of a 1-second duration, share is 0.5 and
    // the icon sits at (50, 25).
    getNode()->setPosition(engine::GEPoint(startPoint.x + share * (targetPoint.x - startPoint.x),
                                           startPoint.y + share * (targetPoint.y - startPoint.y)));
    TWLEffect::fixedUpdate(dt);
}

void EffectResultMovingIconBase::onFinish() {
    TWLSimpleSoundManager::getInstance()->playEffect(kArrivalSound, false);
}

}  // namespace VRKLibrary
