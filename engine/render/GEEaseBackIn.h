#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Backs up a little before it starts.
class GEEaseBackIn : public GEActionEase {
public:
    static GEEaseBackIn* create(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
