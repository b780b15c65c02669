#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Exponential start; it stops just short of 1.
class GEEaseExponentialIn : public GEActionEase {
public:
    static GEEaseExponentialIn* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
