#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Base of the bouncing eases: four parabolas that settle on 1.
class GEEaseBounce : public GEActionEase {
public:
    static float bounceTime(float time);
};

}  // namespace engine
