/*
 * Declares an instant action, built through create, that overrides the copy, per-frame update and
 * reverse hooks of its base.
 */
#pragma once

#include "engine/render/GEActionInstant.h"

namespace engine {

// Makes the target invisible.
class GEHide : public GEActionInstant {
public:
    static GEHide* create();

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
