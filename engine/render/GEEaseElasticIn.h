#pragma once

#include "engine/render/GEEaseElastic.h"

namespace engine {

// A spring that winds up before it lets go.
class GEEaseElasticIn : public GEEaseElastic {
public:
    static GEEaseElasticIn* create(GEActionInterval* action, float period);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
