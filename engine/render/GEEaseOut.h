#pragma once

#include "engine/render/GEEaseRateAction.h"

namespace engine {

// Ends slowly: the progress raised to one over the rate.
class GEEaseOut : public GEEaseRateAction {
public:
    static GEEaseOut* create(GEActionInterval* action, float rate);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
