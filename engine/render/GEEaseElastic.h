#pragma once

#include "engine/render/GEActionEase.h"

namespace engine {

// Pi as a float, and twice it, for the spring curves.
constexpr float kEasePi = 3.1415927f;
constexpr float kEaseTwoPi = kEasePi * 2.0f;

// Base of the eases shaped by a period.
class GEEaseElastic : public GEActionEase {
public:
    GEEaseElastic();

    float getPeriod() const { return m_period; }
    void setPeriod(float period) { m_period = period; }

protected:
    float m_period;
};

}  // namespace engine
