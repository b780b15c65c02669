#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Backs up at the start and overshoots at the end.
class GEEaseBackInOut : public GEActionEase {
public:
    static GEEaseBackInOut* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
