#include "game/runner/EffectTransformBearBeanLight.h"

#include "engine/core/GENode.h"

namespace VRKLibrary {

namespace {

constexpr const char* kAnimation = "effect07_sjelly0";
constexpr unsigned char kOpacity = 255;

}  // namespace

void EffectTransformBearBeanLight::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectTransformBearBeanLight::setup() {
    playAnimation(kAnimation, false);
    setOpacity(kOpacity);
}

void EffectTransformBearBeanLight::onObjectRemoved(VRKBaseObject* object) {
    if (object != nullptr && object == followedObject && !finished) {
        setFinished(true, true);
    }
    TWLEffect::onObjectRemoved(object);
}

}  // namespace VRKLibrary
