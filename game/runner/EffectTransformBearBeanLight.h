#pragma once

#include "game/runner/TWLEffect.h"

namespace VRKLibrary {

// The light over a bean turning into a bear bean. It follows the bean and
// ends with it when the bean goes first.
class EffectTransformBearBeanLight : public TWLEffect {
public:
    void setPosition(const engine::GEPoint& position) override;
    void setup() override;
    void onObjectRemoved(VRKBaseObject* object) override;
};

}  // namespace VRKLibrary
