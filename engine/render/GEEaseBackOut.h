#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Overshoots the end a little and comes back.
class GEEaseBackOut : public GEActionEase {
public:
    static GEEaseBackOut* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
