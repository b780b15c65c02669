/*
 * Plays the bear-bean light animation fully opaque where it is placed. It finishes the effect
 * early when the object it follows is removed first.
 */
#include "game/runner/EffectTransformBearBeanLight.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kTransformBearBeanLightAnimation = "effect07_sjelly0";
constexpr unsigned char kTransformBearBeanLightOpacity = 255;

}  // namespace

void EffectTransformBearBeanLight::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectTransformBearBeanLight::setup() {
    playAnimation(kTransformBearBeanLightAnimation, false);
    setOpacity(kTransformBearBeanLightOpacity);
}

void EffectTransformBearBeanLight::onObjectRemoved(VRKBaseObject* object) {
    // Checked before TWLEffect's own handling of the removal; an effect that has already finished
    // is not finished again.
    if (object != nullptr && object == followedObject && !finished) {
        setFinished(true, true);
    }
    TWLEffect::onObjectRemoved(object);
}

}  // namespace VRKLibrary
