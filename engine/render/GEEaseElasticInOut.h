/*
 * Declares the two-ended elastic ease; create takes the period and reverse returns the same kind
 * of ease.
 */
#pragma once

#include "engine/render/GEEaseElastic.h"

namespace engine {

// A spring at both ends.
class GEEaseElasticInOut : public GEEaseElastic {
public:
    static GEEaseElasticInOut* create(GEActionInterval* action, float period);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
