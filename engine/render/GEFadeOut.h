#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Fades the target out from opaque to transparent. Nodes without colour are left alone.
class GEFadeOut : public GEActionInterval {
public:
    static GEFadeOut* create(float duration);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
