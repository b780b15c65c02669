#pragma once

#include "engine/render/GEEaseElastic.h"

namespace engine {

// A spring that overshoots and settles.
class GEEaseElasticOut : public GEEaseElastic {
public:
    static GEEaseElasticOut* create(GEActionInterval* action, float period);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
