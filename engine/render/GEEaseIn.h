#pragma once

#include "engine/render/GEEaseRateAction.h"

namespace engine {

// Starts slowly: the progress raised to the rate.
class GEEaseIn : public GEEaseRateAction {
public:
    static GEEaseIn* create(GEActionInterval* action, float rate);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
