#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Fades the target in from transparent to opaque. Nodes without colour are left alone.
class GEFadeIn : public GEActionInterval {
public:
    static GEFadeIn* create(float duration);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
