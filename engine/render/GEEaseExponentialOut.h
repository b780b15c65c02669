/*
 * Declares the exponential ease-out, whose reverse is an exponential ease-in built on the reversed
 * inner action.
 */
#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Exponential end.
class GEEaseExponentialOut : public GEActionEase {
public:
    static GEEaseExponentialOut* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
