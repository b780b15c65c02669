#pragma once

#include "engine/core/GEMatrixStack.h"
#include "engine/render/GEActionEase.h"

namespace engine {

// Twice pi, for the spring curves.
constexpr float kEaseTwoPi = kGEPi * 2.0f;

// Base of the eases shaped by a period.
class GEEaseElastic : public GEActionEase {
public:
    GEEaseElastic();

    float getPeriod() const { return m_period; }

protected:
    float m_period;
};

}  // namespace engine
