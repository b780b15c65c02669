/*
 * Declares the arriving bounce ease; create wraps an interval action and reverse pairs it with the
 * bounce-in ease.
 */
#pragma once

#include "engine/render/GEEaseBounce.h"

namespace engine {

// Bounces on arrival.
class GEEaseBounceOut : public GEEaseBounce {
public:
    static GEEaseBounceOut* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
