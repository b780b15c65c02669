#pragma once

#include "engine/render/GEEaseBounce.h"

namespace engine {

// Bounces before it leaves the start.
class GEEaseBounceIn : public GEEaseBounce {
public:
    static GEEaseBounceIn* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
