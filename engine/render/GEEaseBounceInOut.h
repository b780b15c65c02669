/*
 * Declares the two-ended bouncing ease, whose create wraps an interval action and whose reverse is
 * the same kind of ease.
 */
#pragma once

#include "engine/render/GEEaseBounce.h"

namespace engine {

// Bounces at both ends.
class GEEaseBounceInOut : public GEEaseBounce {
public:
    static GEEaseBounceInOut* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
