/*
 * Declares the instant show action: its factory, copying, update and reverse.
 */
#pragma once

#include "engine/render/GEActionInstant.h"

namespace engine {

// Makes the target visible.
class GEShow : public GEActionInstant {
public:
    static GEShow* create();

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
