#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Does nothing for its duration; the pause between the pieces of a sequence.
class GEDelayTime : public GEActionInterval {
public:
    static GEDelayTime* create(float duration);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;
};

}  // namespace engine
