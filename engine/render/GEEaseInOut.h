#pragma once

#include "engine/render/GEEaseRateAction.h"

namespace engine {

// Slow at both ends, with the rate curve mirrored at the middle.
class GEEaseInOut : public GEEaseRateAction {
public:
    static GEEaseInOut* create(GEActionInterval* action, float rate);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
